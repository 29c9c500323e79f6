#pragma once
// The whole-file checksum that tells the one correct database from every other file of its size.
// The build is deterministic, so exactly one file is right; CRC-32C is the check because the
// processor computes it at memory speed and because any change confined to 32 neighbouring bits,
// a single wrong byte among them, changes it for certain. Measured with bench/answers.sh: taken
// chunk by chunk during the window's load it adds some 4 ms to the load's 42 (8 ms over the whole
// file from memory on the instruction, 43 ms on tables alone).

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvorlan {

// The CRC-32C (Castagnoli polynomial, reflected, initial value and final xor all ones) of the one
// correct database file, all 94,143,280 bytes.
inline constexpr std::uint32_t BaseChecksum = 0x57acc305;

// The largest distance in the one correct table: its farthest positions need 15 moves.
inline constexpr int FarthestDistance = 15;

// The CRC-32C of the bytes a CRC `crc` was taken of followed by the `size` bytes at `data`; 0 for
// `crc` begins a new one. Uses the processor's CRC instruction where it has one.
std::uint32_t Crc32c(std::uint32_t crc, const void* data, std::size_t size);

// The same computed with tables alone, as Crc32c does on a processor without the instruction.
std::uint32_t Crc32cByTable(std::uint32_t crc, const void* data, std::size_t size);

// True when Crc32c uses the processor's CRC instruction.
bool Crc32cInHardware();

// The CRC-32C of bytes A followed by bytes B, from the CRC of A, the CRC of B and B's length: the
// pieces of a file checked on several workers joined in file order.
std::uint32_t Crc32cCombine(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);

// Crc32cCombine for pieces B of one fixed length, with the step over that length worked out once:
// a join then costs a few dozen instructions instead of the length's logarithm in multiplications.
class TCrc32cJoin {
public:
    explicit TCrc32cJoin(std::uint64_t secondSize);
    std::uint32_t operator()(std::uint32_t first, std::uint32_t second) const;

private:
    std::uint32_t shift_;
};

// "0x1a2b3c4d".
std::string ChecksumText(std::uint32_t crc);

}  // namespace kvorlan
