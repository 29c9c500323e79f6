// The seeded generator, the unbiased draw below a bound and the uniform pick of a position at a
// distance, on both the packed store and a file's bytes.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Unit2.h"

using namespace kvorlan;

namespace {

// A value for each of the first positions that uses every slot value and differs between
// neighbours; every position beyond them holds 0.
constexpr std::int32_t PatternLength = 10'000;
std::uint8_t Pattern(std::int64_t i) { return static_cast<std::uint8_t>((i * 7 + i / 8) % 32); }

}  // namespace

// The outputs of SplitMix64 as its published reference computes them.
TEST(RandomPick, SplitMix64FollowsTheReferenceSequence) {
    struct Case {
        std::uint64_t seed;
        std::uint64_t outputs[3];
    };
    const Case cases[] = {
        {0, {0xE220A8397B1DCDAFu, 0x6E789E6AA1B965F4u, 0x06C45D188009454Fu}},
        {1234567, {0x599ED017FB08FC85u, 0x2C73F08458540FA5u, 0x883EBCE5A3F27C77u}},
    };
    for (const Case& c : cases) {
        TSplitMix64 generator(c.seed);
        for (const std::uint64_t expected : c.outputs) EXPECT_EQ(generator.Next(), expected) << c.seed;
    }
}

// Draws below a bound are the output modulo the bound, after the outputs under 2^64 mod bound
// have been drawn again (values from an independent computation).
TEST(RandomPick, UniformBelowReducesWithoutBias) {
    TSplitMix64 small(42);
    std::vector<std::uint64_t> tens;
    for (int k = 0; k < 5; ++k) tens.push_back(UniformBelow(small, 10));
    EXPECT_EQ(tens, (std::vector<std::uint64_t>{3, 1, 8, 4, 0}));

    // Nearly half of all outputs lie under 2^64 mod (2^63 + 1) = 2^63 - 1 and are drawn again.
    TSplitMix64 large(42);
    const std::uint64_t bound = (std::uint64_t{1} << 63) + 1;
    const std::uint64_t expected[] = {4456085495900499604u, 6792609088808213253u, 5545679290133000099u};
    for (const std::uint64_t e : expected) EXPECT_EQ(UniformBelow(large, bound), e);

    TSplitMix64 one(7);
    EXPECT_EQ(UniformBelow(one, 1), 0u);
}

// The pick counts the positions at each distance exactly, on either reader, and returns one of
// them; a distance nobody holds gives none.
TEST(RandomPick, CountsEachDistanceAndPicksAPositionAtIt) {
    THuf store;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(PositionCount), 0);
    std::map<int, std::int64_t> counts;
    for (std::int32_t i = 0; i < PatternLength; ++i) {
        HufPut(store, i, Pattern(i));
        bytes[static_cast<std::size_t>(i)] = Pattern(i);
        ++counts[Pattern(i)];
    }
    counts[0] += PositionCount - PatternLength;
    for (const int d : {0, 1, 2, 15, 16, 29, 30}) {
        SCOPED_TRACE(d);
        const TPick packed = PickAtDistance(store, d, 99);
        const TPick plain = PickAtDistance(bytes.data(), d, 99);
        EXPECT_EQ(packed.Count, counts[d]);
        EXPECT_EQ(plain.Count, counts[d]);
        EXPECT_EQ(packed.Index, plain.Index);
        ASSERT_GE(packed.Index, 0);
        EXPECT_EQ(HufGet(store, packed.Index), d);
    }
    THuf empty;
    const TPick none = PickAtDistance(empty, 5, 1);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.Index, -1);
    EXPECT_EQ(PickAtDistance(store, UnknownDistance, 1).Index, -1);
}

// The position of the drawn rank in index order, wherever in the range the positions lie, the
// same on any number of workers; over many seeds each is drawn about equally often.
TEST(RandomPick, TakesTheDrawnRankInIndexOrderOnAnyWorkerCount) {
    THuf store;
    // Four positions at distance 4, at both ends of the range and in different chunks.
    const std::int32_t at[] = {0, 1'048'575, 50'000'001, PositionCount - 1};
    for (const std::int32_t i : at) HufPut(store, i, 4);
    // Ranks below 4 for seeds 0..7, from an independent computation of the draw.
    const int ranks[] = {3, 1, 2, 1, 2, 2, 0, 3};
    const TDistanceTally tally = TallyDistance(store, 4, 1);
    EXPECT_EQ(tally.Count, 4);
    EXPECT_EQ(TallyDistance(store, 4, 3).Chunks, tally.Chunks);
    for (std::uint64_t seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(PickFromTally(tally, store, seed), at[ranks[seed]]);
    }
    EXPECT_EQ(PickAtDistance(store, 4, 5, 2).Index, at[ranks[5]]);
    std::map<std::int32_t, int> drawn;
    for (std::uint64_t seed = 100; seed < 300; ++seed) ++drawn[PickFromTally(tally, store, seed)];
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& [index, times] : drawn) EXPECT_GT(times, 30) << index;
}
