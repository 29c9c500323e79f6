#include "table/RandomPick.h"

#include <algorithm>
#include <random>
#include <vector>

#include "base/WorkerPool.h"

namespace kvorlan {

std::uint64_t TSplitMix64::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::uint64_t EntropySeed() {
    std::random_device device;
    return static_cast<std::uint64_t>(device()) << 32 ^ device();
}

std::uint64_t UniformBelow(TSplitMix64& generator, std::uint64_t bound) {
    // 2^64 mod bound, computed in 64 bits as (2^64 - bound) mod bound.
    const std::uint64_t skip = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = generator.Next();
        if (x >= skip) return x % bound;
    }
}

namespace {

constexpr std::int64_t ChunkCount = (PositionCount + TallyChunk - 1) / TallyChunk;

// Masks over the eight five-bit fields of a packed group.
constexpr std::uint64_t FieldOne = 0x0842108421ull;   // 0b00001 in each of eight fields
constexpr std::uint64_t FieldLow = 0x7BDEF7BDEFull;   // 0b01111 in each
constexpr std::uint64_t FieldHigh = 0x8421084210ull;  // 0b10000 in each

// Reads the packed store: whole groups for counting, single slots for the final search.
class THufLevels {
public:
    explicit THufLevels(const THuf& store) : store_(store) {}
    std::int64_t Count(std::int64_t begin, std::int64_t end, int distance) const {
        // All eight five-bit fields of a group are compared at once: a field equals the distance
        // when it is zero after the XOR, i.e. neither its top bit nor, after adding 0b01111 to its
        // low bits, the carry into the top bit is set. No sum crosses into the next field.
        const std::uint64_t pattern = FieldOne * static_cast<std::uint64_t>(distance);
        std::int64_t count = 0;
        const std::uint8_t* p = store_.Data() + begin / 8 * 5;
        for (std::int64_t g = begin / 8; g < end / 8; ++g, p += 5) {
            const std::uint64_t group = std::uint64_t{p[0]} << 32 | std::uint64_t{p[1]} << 24 |
                                        std::uint64_t{p[2]} << 16 | std::uint64_t{p[3]} << 8 | p[4];
            const std::uint64_t t = group ^ pattern;
            const std::uint64_t nonzero = ((t & FieldLow) + FieldLow) | t;
            // The eight top bits, moved down to the foot of their fields, summed into the top
            // field by one multiplication (no field's sum reaches 32, so none carries): plain
            // x86-64 has no popcount instruction, and its library call took twice as long.
            count += static_cast<std::int64_t>(((~nonzero & FieldHigh) >> 4) * FieldOne >> 35 & 0x1F);
        }
        return count;
    }
    int At(std::int64_t index) const { return HufGet(store_, index); }

private:
    const THuf& store_;
};

// Reads a database file's bytes.
class TByteLevels {
public:
    explicit TByteLevels(const std::uint8_t* bytes) : bytes_(bytes) {}
    std::int64_t Count(std::int64_t begin, std::int64_t end, int distance) const {
        if (distance < 0 || distance > 255) return 0;
        const auto value = static_cast<std::uint8_t>(distance);
        // Counted in 32 bits over pieces that cannot overflow them, then added up: the compiler
        // then compares many bytes at a time, where widening each match to 64 bits took three
        // times as long.
        constexpr std::int64_t Piece = std::int64_t{1} << 20;
        std::int64_t count = 0;
        for (std::int64_t from = begin; from < end; from += Piece) {
            const std::int64_t to = std::min(end, from + Piece);
            std::uint32_t part = 0;
            for (std::int64_t i = from; i < to; ++i) part += bytes_[i] == value;
            count += part;
        }
        return count;
    }
    int At(std::int64_t index) const { return bytes_[index]; }

private:
    const std::uint8_t* bytes_;
};

template <class TLevels>
TDistanceTally Tally(const TLevels& levels, int distance, int threads) {
    TDistanceTally tally;
    tally.Distance = distance;
    tally.Chunks.assign(static_cast<std::size_t>(ChunkCount), 0);
    TWorkerPool pool(static_cast<int>(std::min<std::int64_t>(WorkerCount(threads), ChunkCount)));
    pool.ForEachChunk(PositionCount, TallyChunk, [&](std::int64_t begin, std::int64_t end, int) {
        tally.Chunks[static_cast<std::size_t>(begin / TallyChunk)] = levels.Count(begin, end, distance);
    });
    for (const std::int64_t n : tally.Chunks) tally.Count += n;
    return tally;
}

template <class TLevels>
std::int32_t PickFrom(const TDistanceTally& tally, const TLevels& levels, std::uint64_t seed) {
    if (tally.Count == 0) return -1;
    TSplitMix64 generator(seed);
    auto rank = static_cast<std::int64_t>(UniformBelow(generator, static_cast<std::uint64_t>(tally.Count)));
    std::size_t c = 0;
    while (rank >= tally.Chunks[c]) rank -= tally.Chunks[c++];
    for (auto i = static_cast<std::int64_t>(c) * TallyChunk;; ++i)
        if (levels.At(i) == tally.Distance && rank-- == 0) return static_cast<std::int32_t>(i);
}

bool IsPackedDistance(int distance) { return distance >= 0 && distance < UnknownDistance; }
bool IsByteDistance(int distance) { return distance >= 0 && distance <= 255; }

}  // namespace

TDistanceTally TallyDistance(const THuf& store, int distance, int threads) {
    return Tally(THufLevels(store), distance, threads);
}

TDistanceTally TallyDistance(const std::uint8_t* bytes, int distance, int threads) {
    return Tally(TByteLevels(bytes), distance, threads);
}

std::int32_t PickFromTally(const TDistanceTally& tally, const THuf& store, std::uint64_t seed) {
    return PickFrom(tally, THufLevels(store), seed);
}

std::int32_t PickFromTally(const TDistanceTally& tally, const std::uint8_t* bytes, std::uint64_t seed) {
    return PickFrom(tally, TByteLevels(bytes), seed);
}

TPick PickAtDistance(const THuf& store, int distance, std::uint64_t seed, int threads) {
    if (!IsPackedDistance(distance)) return {};
    const TDistanceTally tally = TallyDistance(store, distance, threads);
    return {tally.Count, PickFromTally(tally, store, seed)};
}

TPick PickAtDistance(const std::uint8_t* bytes, int distance, std::uint64_t seed, int threads) {
    if (!IsByteDistance(distance)) return {};
    const TDistanceTally tally = TallyDistance(bytes, distance, threads);
    return {tally.Count, PickFromTally(tally, bytes, seed)};
}

}  // namespace kvorlan
