#pragma once
// SHA-256 (FIPS 180-4), for signatures of whole database files in the tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvorlan::test {

// An incremental SHA-256 digest.
class TSha256 {
public:
    TSha256();
    // Adds `size` bytes at `data` to the message.
    void Update(const void* data, std::size_t size);
    // Ends the message and returns its digest as 64 lower-case hexadecimal digits; the object
    // cannot take more input afterwards.
    std::string HexDigest();

private:
    void Block(const std::uint8_t* p);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // message bytes so far
};

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kvorlan::test
