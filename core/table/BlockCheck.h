#pragma once
// Known answers per block: the one correct table is deterministic, so the CRC-32C of each of its
// 4 KiB blocks is a constant of the program (BlockChecksums.cpp, written by kvorlan-blocksums).
// A reader checks every block it takes a number from against these answers before it uses one, so
// a number is shown only when the bytes it comes from are the correct table's.
//
// 4 KiB, a page: a query reads and checks the blocks of its position and of each successor, some 30
// distinct ones, and a solve those of every position on its line. Smaller blocks cost less to read
// until the system call dominates: with 4 KiB a whole query process took 0.92 and a solve 0.65 of
// their time with 16 KiB, for 92 KB of answers instead of 23 KB (bench/block_bench and
// bench/process_bench show it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/PositionIndex.h"

namespace kvorlan {

// Bytes (positions) per block; the last block is shorter.
inline constexpr std::int64_t BlockSize = 4096;

// Blocks in the file of one byte per position.
inline constexpr std::int32_t BlockCount = static_cast<std::int32_t>((PositionCount + BlockSize - 1) / BlockSize);

// The CRC-32C (Checksum.h) of every block of the one correct table, in file order.
extern const std::uint32_t BlockChecksums[BlockCount];

// The block holding position `index`.
constexpr std::int32_t BlockOf(std::int64_t index) { return static_cast<std::int32_t>(index / BlockSize); }

// The bytes of block `block`: BlockSize, or fewer for the last.
constexpr std::size_t BlockBytes(std::int32_t block) {
    const std::int64_t first = std::int64_t{block} * BlockSize;
    return static_cast<std::size_t>(PositionCount - first < BlockSize ? PositionCount - first : BlockSize);
}

// Takes the made-up table whose block checksums are `answers` (BlockCount of them) as correct too,
// for the rest of the process: a block is then sound when it is either table's. For tests that
// run the readers on tables of their own; the programs never call it.
void AcceptTableForTest(std::vector<std::uint32_t> answers);

// The CRC-32C of every block of a whole table at `data` (PositionCount bytes), on `threads`
// workers (0: one per core).
std::vector<std::uint32_t> TableBlockChecksums(const std::uint8_t* data, int threads = 0);

// True when the BlockBytes(block) bytes at `data` are block `block` of the correct table.
bool BlockSound(std::int32_t block, const std::uint8_t* data);

// True when `sum` is the CRC-32C of block `block` of the correct table.
bool BlockSound(std::int32_t block, std::uint32_t sum);

// The lowest block of the whole table at `data` that is not the correct table's, or -1 when every
// block is; on `threads` workers (0: one per core).
std::int32_t FirstUnsoundBlock(const std::uint8_t* data, int threads = 0);

}  // namespace kvorlan
