// The pulling direction from the goal on: every level of the near-goal table pulls, each a pass
// over every unlabelled position, the first from the goal's frontier alone with no push level
// before it, and each later one after a pulling level.

#include <gtest/gtest.h>

#include <vector>

#include "NearGoalBuild.h"

using namespace kvorlan;
using namespace kvorlan::test;

TEST(PullDirection, PullingFromTheGoalGivesTheReferenceTable) {
    TBuildOptions options;
    options.Threads = 7;
    options.PullFrom = 1;
    const TNearGoalBuild b = BuildNearGoal(options);
    for (const auto& t : b.Summary.Timings) EXPECT_TRUE(t.Pull);
    EXPECT_EQ(b.Summary.LevelCounts, std::vector<std::int64_t>(NearGoalCounts.begin(), NearGoalCounts.end()));
    EXPECT_EQ(FirstDifference(*b.Table, NearGoalTable()), -1) << "the first entry that differs from the reference's";
    EXPECT_EQ(b.Reports, ExpectedReports(NearGoalRows));
}
