#include "table/BlockCheck.h"

#include <algorithm>
#include <stdexcept>

#include "base/Checksum.h"
#include "base/WorkerPool.h"

namespace kvorlan {

namespace {

// Tables a test has taken as correct besides the one correct table; none in the programs.
std::vector<std::vector<std::uint32_t>> standIns;

// Blocks a worker takes at a time in a whole-table pass: 4 MiB, enough to keep the workers apart.
constexpr std::int64_t BlocksPerChunk = (std::int64_t{4} << 20) / BlockSize;

// True when `sum` is the checksum of block `block` of the correct table (or of a stand-in).
bool Known(std::int32_t block, std::uint32_t sum) {
    const auto k = static_cast<std::size_t>(block);
    if (sum == BlockChecksums[k]) return true;
    return std::any_of(standIns.begin(), standIns.end(), [&](const auto& table) { return table[k] == sum; });
}

}  // namespace

void AcceptTableForTest(std::vector<std::uint32_t> answers) {
    if (answers.size() != static_cast<std::size_t>(BlockCount)) throw std::invalid_argument("kvorlan::AcceptTableForTest");
    standIns.push_back(std::move(answers));
}

std::vector<std::uint32_t> TableBlockChecksums(const std::uint8_t* data, int threads) {
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(BlockCount));
    TWorkerPool pool(WorkerCount(threads));
    pool.ForEachChunk(BlockCount, BlocksPerChunk, [&](std::int64_t begin, std::int64_t end, int) {
        for (auto b = static_cast<std::int32_t>(begin); b < end; ++b)
            sums[static_cast<std::size_t>(b)] = Crc32c(0, data + std::int64_t{b} * BlockSize, BlockBytes(b));
    });
    return sums;
}

bool BlockSound(std::int32_t block, const std::uint8_t* data) {
    return Known(block, Crc32c(0, data, BlockBytes(block)));
}

bool BlockSound(std::int32_t block, std::uint32_t sum) { return Known(block, sum); }

std::int32_t FirstUnsoundBlock(const std::uint8_t* data, int threads) {
    const std::vector<std::uint32_t> sums = TableBlockChecksums(data, threads);
    for (std::int32_t b = 0; b < BlockCount; ++b)
        if (!Known(b, sums[static_cast<std::size_t>(b)])) return b;
    return -1;
}

}  // namespace kvorlan
