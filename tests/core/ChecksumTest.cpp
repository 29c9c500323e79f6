// The CRC-32C against a plain bit-by-bit computation of the polynomial's definition, and the
// catalogue's check value.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Checksum.h"

using namespace kvorlan;

namespace {

// CRC-32C one bit at a time, straight from its definition: reflected polynomial 0x82F63B78,
// register preset to all ones, result inverted.
std::uint32_t BitwiseCrc32c(const std::uint8_t* p, std::size_t size) {
    std::uint32_t r = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        r ^= p[i];
        for (int bit = 0; bit < 8; ++bit) r = (r & 1) != 0 ? (r >> 1) ^ 0x82F63B78u : r >> 1;
    }
    return ~r;
}

// Bytes from a fixed generator.
std::vector<std::uint8_t> Noise(std::size_t size) {
    std::mt19937 g(20261225);
    std::vector<std::uint8_t> v(size);
    for (std::uint8_t& b : v) b = static_cast<std::uint8_t>(g());
    return v;
}

}  // namespace

// "123456789" gives 0xE3069283, the check value of CRC-32C in the catalogue of CRCs; the empty
// input gives 0.
TEST(Checksum, GivesTheCataloguesCheckValue) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32c(0, check.data(), check.size()), 0xE3069283u);
    EXPECT_EQ(Crc32cByTable(0, check.data(), check.size()), 0xE3069283u);
    EXPECT_EQ(BitwiseCrc32c(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xE3069283u);
    EXPECT_EQ(Crc32c(0, nullptr, 0), 0u);
    EXPECT_EQ(ChecksumText(0xE3069283u), "0xe3069283");
}

// The instruction (where the processor has it) and the tables agree with the plain computation
// at every alignment and at lengths around the eight-byte words and the three interleaved
// streams, and continuing a CRC or joining two gives the CRC of the whole.
TEST(Checksum, AgreesWithTheDefinitionAtAnyLengthAndAlignment) {
    const std::vector<std::uint8_t> bytes = Noise(40'000);
    const std::size_t lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 4095, 4096, 12'287, 12'288, 12'289, 24'576, 30'001};
    for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::size_t size : lengths) {
            SCOPED_TRACE(::testing::Message() << "offset " << offset << " size " << size);
            const std::uint8_t* p = bytes.data() + offset;
            const std::uint32_t plain = BitwiseCrc32c(p, size);
            EXPECT_EQ(Crc32c(0, p, size), plain);
            EXPECT_EQ(Crc32cByTable(0, p, size), plain);
            const std::size_t half = size / 3;
            EXPECT_EQ(Crc32c(Crc32c(0, p, half), p + half, size - half), plain);
            EXPECT_EQ(Crc32cCombine(Crc32c(0, p, half), Crc32c(0, p + half, size - half), size - half), plain);
        }
    }
}

// A changed byte anywhere changes the CRC, whatever the byte and wherever it lies.
TEST(Checksum, AnyChangedByteChangesIt) {
    std::vector<std::uint8_t> bytes = Noise(13'000);
    const std::uint32_t sound = Crc32c(0, bytes.data(), bytes.size());
    for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{8191}, std::size_t{12'999}}) {
        for (int delta = 1; delta < 256; ++delta) {
            bytes[at] = static_cast<std::uint8_t>(bytes[at] + delta);
            ASSERT_NE(Crc32c(0, bytes.data(), bytes.size()), sound) << "byte " << at << " plus " << delta;
            bytes[at] = static_cast<std::uint8_t>(bytes[at] - delta);
        }
    }
}
