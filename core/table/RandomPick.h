#pragma once
// Random positions at a chosen distance: a generator whose sequence a seed fixes on every machine,
// an unbiased draw below a bound, and the uniform pick among a database's positions at a distance.

#include <cstdint>
#include <vector>

#include "table/Store.h"

namespace kvorlan {

// SplitMix64: the state advances by a fixed odd constant and each output is a mix of it. Its
// sequence depends on the seed alone, unlike the standard library's distributions, whose
// results differ between implementations.
class TSplitMix64 {
public:
    explicit TSplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();

private:
    std::uint64_t state_;
};

// A seed from the system's entropy source, for a draw that was given none.
std::uint64_t EntropySeed();

// A value in [0, bound), bound > 0, every value equally likely: outputs below 2^64 mod bound are
// drawn again, so the remaining range is a whole number of copies of [0, bound).
std::uint64_t UniformBelow(TSplitMix64& generator, std::uint64_t bound);

// How many positions hold one distance, chunk by chunk in index order: counted once, it serves
// any number of draws at that distance.
struct TDistanceTally {
    int Distance = 0;
    std::int64_t Count = 0;            // positions at the distance
    std::vector<std::int64_t> Chunks;  // of them, those in each chunk of TallyChunk positions
};

// Positions per chunk of a tally: a multiple of eight, so that chunks of the packed store start on
// a group.
inline constexpr std::int64_t TallyChunk = std::int64_t{1} << 20;

// Counts the positions at `distance` in the packed store `store` on `threads` workers (0 for one
// per core); the counts do not depend on the number of workers.
TDistanceTally TallyDistance(const THuf& store, int distance, int threads = 0);

// The same for a database file's bytes, one per position (PositionCount of them).
TDistanceTally TallyDistance(const std::uint8_t* bytes, int distance, int threads = 0);

// One of the tally's positions, each with the same chance: a rank drawn with UniformBelow from a
// generator seeded with `seed`, and the position of that rank in index order, found in the one
// chunk that holds it. -1 when the tally is empty. The result depends on the seed and the
// distances only.
std::int32_t PickFromTally(const TDistanceTally& tally, const THuf& store, std::uint64_t seed);
std::int32_t PickFromTally(const TDistanceTally& tally, const std::uint8_t* bytes, std::uint64_t seed);

// What a pick found.
struct TPick {
    std::int64_t Count = 0;   // positions at the distance asked for
    std::int32_t Index = -1;  // the one drawn, -1 when there is none
};

// Tallies `distance` and picks from the tally with `seed`. A distance outside 0..30 (0..255 for
// the bytes) finds no position.
TPick PickAtDistance(const THuf& store, int distance, std::uint64_t seed, int threads = 0);
TPick PickAtDistance(const std::uint8_t* bytes, int distance, std::uint64_t seed, int threads = 0);

}  // namespace kvorlan
