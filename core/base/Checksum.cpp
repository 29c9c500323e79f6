#include "base/Checksum.h"

#include "base/CpuLevel.h"

#include <array>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace kvorlan {

namespace {

// The Castagnoli polynomial, bit-reversed: bit 31 is the coefficient of x^0.
constexpr std::uint32_t Polynomial = 0x82F63B78u;

// Eight tables: entry [k][b] is the CRC register after the byte b followed by k zero bytes, so
// that eight bytes are folded in with eight lookups instead of eight dependent steps.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeTables() {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t c = b;
        for (int bit = 0; bit < 8; ++bit) c = c & 1 ? c >> 1 ^ Polynomial : c >> 1;
        t[0][b] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t b = 0; b < 256; ++b) t[k][b] = t[k - 1][b] >> 8 ^ t[0][t[k - 1][b] & 0xFF];
    return t;
}

constexpr auto Tables = MakeTables();

// The register after `size` more bytes (the register is the CRC before its final inversion).
std::uint32_t TableRegister(std::uint32_t r, const std::uint8_t* p, std::size_t size) {
    for (; size >= 8; p += 8, size -= 8) {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + 4, 4);
        low ^= r;
        r = Tables[7][low & 0xFF] ^ Tables[6][low >> 8 & 0xFF] ^ Tables[5][low >> 16 & 0xFF] ^ Tables[4][low >> 24] ^
            Tables[3][high & 0xFF] ^ Tables[2][high >> 8 & 0xFF] ^ Tables[1][high >> 16 & 0xFF] ^ Tables[0][high >> 24];
    }
    for (; size > 0; ++p, --size) r = r >> 8 ^ Tables[0][(r ^ *p) & 0xFF];
    return r;
}

// The product of two polynomials modulo the CRC polynomial, both bit-reversed.
constexpr std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (std::uint32_t m = 1u << 31; m != 0; m >>= 1) {
        if (a & m) product ^= b;
        b = b & 1 ? b >> 1 ^ Polynomial : b >> 1;
    }
    return product;
}

// x^(8 * bytes) modulo the polynomial: what a register is multiplied by when `bytes` zero bytes
// follow it. Squaring x^(2^k) step by step keeps it to some 64 products for any length.
constexpr std::uint32_t ZeroBytesOperator(std::uint64_t bytes) {
    std::uint32_t result = 1u << 31;  // x^0
    std::uint32_t square = 1u << 23;  // x^8, one byte
    for (; bytes != 0; bytes >>= 1) {
        if (bytes & 1) result = MultiplyModP(square, result);
        square = MultiplyModP(square, square);
    }
    return result;
}

#if defined(__x86_64__)

// Bytes each of the three interleaved streams takes per round. The instruction takes three
// cycles to give its result but accepts a new one every cycle, so three independent streams
// keep it busy; their registers are then joined by two multiplications.
constexpr std::size_t StreamBytes = 4096;
constexpr std::uint32_t ShiftOneStream = ZeroBytesOperator(StreamBytes);
constexpr std::uint32_t ShiftTwoStreams = ZeroBytesOperator(2 * StreamBytes);

__attribute__((target("sse4.2"))) std::uint32_t HardwareRegister(std::uint32_t r, const std::uint8_t* p,
                                                                  std::size_t size) {
    for (; size > 0 && reinterpret_cast<std::uintptr_t>(p) % 8 != 0; ++p, --size) r = _mm_crc32_u8(r, *p);
    const auto word = [](const std::uint8_t* at) {
        std::uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    for (; size >= 3 * StreamBytes; p += 3 * StreamBytes, size -= 3 * StreamBytes) {
        std::uint64_t a = r;
        std::uint64_t b = 0;
        std::uint64_t c = 0;
        for (std::size_t i = 0; i < StreamBytes; i += 8) {
            a = _mm_crc32_u64(a, word(p + i));
            b = _mm_crc32_u64(b, word(p + StreamBytes + i));
            c = _mm_crc32_u64(c, word(p + 2 * StreamBytes + i));
        }
        r = MultiplyModP(ShiftTwoStreams, static_cast<std::uint32_t>(a)) ^
            MultiplyModP(ShiftOneStream, static_cast<std::uint32_t>(b)) ^ static_cast<std::uint32_t>(c);
    }
    std::uint64_t r64 = r;
    for (; size >= 8; p += 8, size -= 8) r64 = _mm_crc32_u64(r64, word(p));
    r = static_cast<std::uint32_t>(r64);
    for (; size > 0; ++p, --size) r = _mm_crc32_u8(r, *p);
    return r;
}

// Asked of the processor by the first checksum, not at start-up.
bool HasCrcInstruction() { return CpuHasSse42(); }

#else

constexpr bool HasCrcInstruction() { return false; }

std::uint32_t HardwareRegister(std::uint32_t r, const std::uint8_t* p, std::size_t size) {
    return TableRegister(r, p, size);
}

#endif

}  // namespace

std::uint32_t Crc32c(std::uint32_t crc, const void* data, std::size_t size) {
    if (!HasCrcInstruction()) return Crc32cByTable(crc, data, size);
    return ~HardwareRegister(~crc, static_cast<const std::uint8_t*>(data), size);
}

std::uint32_t Crc32cByTable(std::uint32_t crc, const void* data, std::size_t size) {
    return ~TableRegister(~crc, static_cast<const std::uint8_t*>(data), size);
}

bool Crc32cInHardware() { return HasCrcInstruction(); }

std::uint32_t Crc32cCombine(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize) {
    // The register of A moves on over B's length as over zeros; the all-ones start and end of
    // the two CRCs cancel out in the sum.
    return MultiplyModP(ZeroBytesOperator(secondSize), first) ^ second;
}

TCrc32cJoin::TCrc32cJoin(std::uint64_t secondSize) : shift_(ZeroBytesOperator(secondSize)) {}

std::uint32_t TCrc32cJoin::operator()(std::uint32_t first, std::uint32_t second) const {
    return MultiplyModP(shift_, first) ^ second;
}

std::string ChecksumText(std::uint32_t crc) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", crc);
    return text;
}

}  // namespace kvorlan
