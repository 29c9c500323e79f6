#pragma once
// The fast builder's table of the levels nearest the goal, built with given options, for the
// tests that compare the builder's ways of reaching the same table with the reference's.

#include <cstring>
#include <memory>
#include <vector>

#include "BuildRecorder.h"
#include "table/Builder.h"
#include "NearGoal.h"

namespace kvorlan::test {

// One build of the first NearGoalLevels levels.
struct TNearGoalBuild {
    std::unique_ptr<TBuf> Table = std::make_unique<TBuf>();
    TBoard Board = EmptyBoard;
    TBuildSummary Summary;
    std::vector<std::pair<TReport::EKind, std::string>> Reports;  // after the start, as ReportsAfterStart
    int ForeignCalls = 0;
};

// Builds with `options` (its level limit set to NearGoalLevels) into a table first filled with a
// value no build writes, so that an entry left unwritten shows.
inline TNearGoalBuild BuildNearGoal(TBuildOptions options) {
    TNearGoalBuild b;
    std::memset(b.Table->Data(), 7, static_cast<std::size_t>(PositionCount));
    TBuildRecorder recorder(b.Board);
    options.LevelLimit = NearGoalLevels;
    b.Summary = BuildTable(*b.Table, b.Board, recorder, options);
    b.Reports = ReportsAfterStart(recorder.Reports);
    b.ForeignCalls = recorder.ForeignCalls;
    return b;
}

// The index of the first entry where two tables differ, or -1.
inline std::int64_t FirstDifference(const TBuf& a, const TBuf& b) {
    const auto n = static_cast<std::size_t>(PositionCount);
    if (std::memcmp(a.Data(), b.Data(), n) == 0) return -1;
    std::int64_t i = 0;
    while (a[i] == b[i]) ++i;
    return i;
}

}  // namespace kvorlan::test
