// A whole build on all cores: the saved file, its invariants, the reports and the final board;
// and the same table from one and two workers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

#include "BuildBase.h"
#include "BuildRecorder.h"
#include "MoveRanker.h"
#include "TestSupport.h"

using namespace kvorlan;
using kvorlan::test::TBuildRecorder;
using kvorlan::test::TReport;
using kvorlan::test::WithoutElapsed;

namespace {

// Positions first reached on each level, level 0 first: the signature of a correct build.
const std::vector<std::int64_t> KnownLevelCounts = {
    1, 26, 395, 4'622, 43'112, 302'509, 1'557'518, 5'745'418, 14'576'612, 24'309'440, 25'503'725,
    15'895'969, 5'339'474, 821'404, 42'705, 350};

// One build through BuildBase, shared by the tests.
struct TFullRun {
    test::TScratchDir Dir;
    std::string File;
    TBoard Board = EmptyBoard;
    TBuildSummary Summary;
    std::vector<TReport> Reports;
    int ForeignCalls = 0;
};

const TFullRun& Full() {
    static const auto run = [] {
        auto r = std::make_unique<TFullRun>();
        TBuildRecorder recorder(r->Board);
        r->Summary = BuildBase(r->Dir.Path(), r->Board, recorder);
        r->Reports = recorder.Reports;
        r->ForeignCalls = recorder.ForeignCalls;
        r->File = test::ReadFile(r->Dir / BaseFileName);
        return r;
    }();
    return *run;
}

std::uint8_t At(const std::string& file, std::int64_t i) { return static_cast<std::uint8_t>(file[static_cast<std::size_t>(i)]); }

}  // namespace

TEST(FullBuild, FileHoldsEveryPositionOnceWithTheKnownLevelCounts) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    std::vector<std::int64_t> h(256);
    for (std::int64_t i = 0; i < PositionCount; ++i) ++h[At(run.File, i)];
    EXPECT_EQ(h[0], 1);
    EXPECT_EQ(At(run.File, GoalIndex), 0);
    EXPECT_EQ(h[Unreached], 0);
    std::int64_t sum = 0;
    for (std::size_t level = 0; level < run.Summary.LevelCounts.size(); ++level) {
        EXPECT_EQ(h[level], run.Summary.LevelCounts[level]) << "level " << level;
        sum += run.Summary.LevelCounts[level];
    }
    EXPECT_EQ(sum, PositionCount);
    EXPECT_EQ(run.Summary.LevelCounts, KnownLevelCounts);
    for (std::size_t v = run.Summary.LevelCounts.size(); v < h.size(); ++v) EXPECT_EQ(h[v], 0) << "value " << v;
}

// Every position at level d > 0 has a successor at d - 1 and none below it; the goal's
// successors are all at level 1 (no other position is at 0, checked above).
TEST(FullBuild, EveryLevelIsOneMoveFromThePrevious) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    std::atomic<std::int64_t> failures{0};
    std::mutex mutex;
    std::string first;
    test::ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        TMoveRanker ranker;
        for (std::int64_t i = begin; i < end; ++i) {
            const int d = At(run.File, i);
            int lowest = 255;
            const TWide wide = UnrankWide(static_cast<std::int32_t>(i));
            ranker.SetPosition(wide);
            ForEachPieceMoves(wide, [&](TWide rest, TWide targets) {
                ranker.SetPiece(std::countr_zero(wide & ~rest));
                for (; targets != 0; targets &= targets - 1)
                    lowest = std::min<int>(lowest, At(run.File, ranker.Rank(std::countr_zero(targets))));
                return false;
            });
            if (d == 0 ? lowest == 1 : lowest == d - 1) continue;
            if (failures++ == 0) {
                std::lock_guard lock(mutex);
                first = "index " + std::to_string(i) + " at level " + std::to_string(d) + ", nearest successor at " +
                        std::to_string(lowest);
            }
        }
    });
    EXPECT_EQ(failures.load(), 0) << first;
}

TEST(FullBuild, ReportsComeInOrderWithTheirLevels) {
    const auto& run = Full();
    const auto& counts = run.Summary.LevelCounts;
    EXPECT_EQ(run.ForeignCalls, 0);
    ASSERT_FALSE(run.Reports.empty());
    EXPECT_EQ(run.Reports.front().Kind, TReport::Start);

    // The expected sequence: for each level its progress reports, then its row.
    std::vector<std::pair<TReport::EKind, std::string>> expected;
    std::int64_t labelled = 0;
    std::int64_t next = ProgressInterval;
    const int farthest = static_cast<int>(counts.size()) - 1;
    for (int level = 0; level <= farthest + 1; ++level) {
        const std::int64_t count = level <= farthest ? counts[static_cast<std::size_t>(level)] : 0;
        labelled += count;
        for (; next <= labelled; next += ProgressInterval)
            expected.emplace_back(TReport::Progress, WithoutElapsed(ProgressText(std::max(level, 1), next, 0)));
        if (level >= 1)
            expected.emplace_back(TReport::LevelDone, std::to_string(level) + " " + std::to_string(level == 1 ? count + 1 : count));
    }
    std::vector<std::pair<TReport::EKind, std::string>> got;
    for (std::size_t k = 1; k < run.Reports.size(); ++k) {
        const auto& r = run.Reports[k];
        EXPECT_NE(r.Kind, TReport::Start);
        got.emplace_back(r.Kind, r.Kind == TReport::Progress ? WithoutElapsed(r.Text) : r.Text + " " + r.Count);
    }
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(run.Reports.back().Kind, TReport::LevelDone);
    EXPECT_EQ(run.Reports.back().Count, "0");

    // Each progress board lies on the frontier of its level.
    for (const auto& r : run.Reports) {
        if (r.Kind != TReport::Progress || CountPieces(r.Board) != PieceCount) continue;
        const int level = std::stoi(r.Text.substr(r.Text.find('(') + 1));
        EXPECT_EQ(At(run.File, PosToIndex(r.Board)), level - 1) << r.Text;
    }
}

TEST(FullBuild, BoardEndsOnTheHighestIndexOfTheFarthestLevel) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    const auto farthest = static_cast<std::uint8_t>(run.Summary.LevelCounts.size() - 1);
    std::int32_t highest = -1;
    for (std::int32_t i = PositionCount - 1; i >= 0 && highest < 0; --i)
        if (At(run.File, i) == farthest) highest = i;
    EXPECT_EQ(run.Summary.LastIndex, highest);
    EXPECT_EQ(CountPieces(run.Board), PieceCount);
    EXPECT_EQ(PosToIndex(run.Board), highest);
}

// One worker and two workers give the same table as all cores.
TEST(FullBuild, SameTableForOneAndTwoWorkers) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    for (int threads : {1, 2}) {
        auto table = std::make_unique<TBuf>();
        TBoard board = EmptyBoard;
        TBuildRecorder recorder(board);
        TBuildOptions options;
        options.Threads = threads;
        const TBuildSummary summary = BuildTable(*table, board, recorder, options);
        EXPECT_EQ(std::memcmp(table->Data(), run.File.data(), run.File.size()), 0) << threads << " workers";
        EXPECT_EQ(summary.LevelCounts, run.Summary.LevelCounts) << threads << " workers";
        EXPECT_EQ(board, run.Board) << threads << " workers";
    }
}
