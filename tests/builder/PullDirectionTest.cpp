// The builder's two directions, pushing from the frontier and pulling from the unlabelled
// positions, on the levels nearest the goal: each way, at several thread counts, must give the
// reference's table byte for byte and the known count of every level. The automatic choice never
// pulls this close to the goal, so the pulling builds are forced from a chosen level on. And the
// two compiled forms of the inner loops, which must give the same table.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "NearGoalBuild.h"
#include "puzzle/PositionIndex.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The known counts as the builder's summary lists them.
std::vector<std::int64_t> KnownCounts() { return {NearGoalCounts.begin(), NearGoalCounts.end()}; }

// (threads, first pulling level; 0: the automatic choice, which pushes every level here).
class NearGoalDirections : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(NearGoalDirections, GiveTheReferenceTableAndTheKnownLevels) {
    const auto [threads, pullFrom] = GetParam();
    TBuildOptions options;
    options.Threads = threads;
    options.PullFrom = pullFrom;
    const TNearGoalBuild b = BuildNearGoal(options);

    // Which levels pulled: exactly those asked for, or none by the automatic choice.
    ASSERT_EQ(b.Summary.Timings.size(), static_cast<std::size_t>(NearGoalLevels));
    for (int level = 1; level <= NearGoalLevels; ++level)
        EXPECT_EQ(b.Summary.Timings[static_cast<std::size_t>(level - 1)].Pull, pullFrom > 0 && level >= pullFrom)
            << "level " << level;

    EXPECT_EQ(b.Summary.LevelCounts, KnownCounts());
    EXPECT_EQ(FirstDifference(*b.Table, NearGoalTable()), -1) << "the first entry that differs from the reference's";
    EXPECT_EQ(b.Reports, ExpectedReports(NearGoalRows));
    EXPECT_EQ(b.ForeignCalls, 0);
    // The board holds the highest index of the last level expanded, as the reference finds it.
    std::int32_t highest = -1;
    for (std::int32_t i = 0; i < PositionCount; ++i)
        if (NearGoalTable()[i] == NearGoalLevels - 1) highest = i;
    EXPECT_EQ(b.Summary.LastIndex, highest);
    EXPECT_EQ(PosToIndex(b.Board), highest);
}

// Levels 1 to 3 push and level 4 pulls: a pulling level passes every unlabelled position, some
// 94 million, and generates the moves of those with at most four pieces outside the corner, 2.5
// million (the full suite pulls from the goal on, and from level 8 on over the whole table).
// Seven threads on fewer cores still share the chunks of every phase.
INSTANTIATE_TEST_SUITE_P(Ways, NearGoalDirections,
                         ::testing::Combine(::testing::Values(1, 2, 7), ::testing::Values(0, NearGoalLevels)),
                         [](const auto& info) {
                             const int pullFrom = std::get<1>(info.param);
                             return std::to_string(std::get<0>(info.param)) + "Threads" +
                                    (pullFrom == 0 ? std::string("Pushing") : "PullingFrom" + std::to_string(pullFrom));
                         });

// The baseline loops and the x86-64-v3 loops give the same table, the reference's, and the same
// counts and reports; the full suite compares them over the whole table, pulling levels included.
TEST(LoopCodes, BaselineAndX86_64_V3GiveTheReferenceTable) {
    if (!LoopCodeRuns(TLoopCode::X86_64_V3)) GTEST_SKIP() << "this processor has no x86-64-v3 instructions";
    for (const TLoopCode code : {TLoopCode::Baseline, TLoopCode::X86_64_V3}) {
        TBuildOptions options;
        options.Threads = 2;
        options.Code = code;
        const TNearGoalBuild b = BuildNearGoal(options);
        const char* name = code == TLoopCode::Baseline ? "baseline" : "x86-64-v3";
        EXPECT_EQ(b.Summary.LevelCounts, KnownCounts()) << name;
        EXPECT_EQ(FirstDifference(*b.Table, NearGoalTable()), -1) << name;
        EXPECT_EQ(b.Reports, ExpectedReports(NearGoalRows)) << name;
    }
}

// The baseline loops run everywhere; the newer ones only where the processor has them, and asking
// for them elsewhere is refused before any work.
TEST(LoopCodes, BaselineAlwaysRunsAndAnUnavailableCodeIsRefused) {
    EXPECT_TRUE(LoopCodeRuns(TLoopCode::Baseline));
    EXPECT_TRUE(LoopCodeRuns(TLoopCode::Automatic));
    if (LoopCodeRuns(TLoopCode::X86_64_V3)) GTEST_SKIP() << "this processor runs every loop code";
    TBuildOptions options;
    options.Code = TLoopCode::X86_64_V3;
    auto table = std::make_unique<TBuf>();
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    EXPECT_THROW(BuildTable(*table, board, recorder, options), std::invalid_argument);
}

}  // namespace
