// The table's histogram counted from the packed store: every position counted once, by the value
// HufGet reads for it, the unknown ones apart.

#include <gtest/gtest.h>

#include <map>

#include "table/LevelCounts.h"

using namespace kvorlan;

namespace {

// One store for the whole program: it is 59 MB.
THuf& SharedStore() {
    static THuf store;
    return store;
}

}  // namespace

TEST(LevelCounts, CountsEveryPositionByItsStoredValue) {
    THuf& store = SharedStore();
    // Values at both ends of the index range and at every slot of a group, and a few unknown.
    std::map<std::int64_t, std::uint8_t> placed;
    for (std::int64_t i = 1; i < 4000; ++i) placed[i] = static_cast<std::uint8_t>(i % 13);
    for (std::int64_t i = PositionCount - 40; i < PositionCount; ++i) placed[i] = static_cast<std::uint8_t>(12 - i % 7);
    placed[50'000'003] = 17;
    placed[50'000'004] = UnknownDistance;
    placed[PositionCount - 1] = UnknownDistance;
    for (const auto& [index, value] : placed) HufPut(store, index, value);

    std::map<int, std::uint64_t> expected;
    expected[0] = static_cast<std::uint64_t>(PositionCount) - placed.size();
    for (const auto& [index, value] : placed) ++expected[value];
    const TLevelCounts counts = CountLevels(store);
    ASSERT_EQ(counts.Levels.size(), 18u);  // 0..17, the farthest value held
    for (int d = 0; d < 18; ++d) EXPECT_EQ(counts.Levels[static_cast<std::size_t>(d)], expected[d]) << "distance " << d;
    EXPECT_EQ(counts.Unknown, expected[UnknownDistance]);

    for (const auto& entry : placed) HufPut(store, entry.first, 0);
}

TEST(LevelCounts, AStoreOfZerosIsAllGoal) {
    const TLevelCounts counts = CountLevels(SharedStore());
    ASSERT_EQ(counts.Levels.size(), 1u);
    EXPECT_EQ(counts.Levels[0], static_cast<std::uint64_t>(PositionCount));
    EXPECT_EQ(counts.Unknown, 0u);
}
