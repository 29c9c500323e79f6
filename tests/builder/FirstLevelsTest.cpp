// The fast builder against the plain reference on the first levels, for several thread counts:
// the same table, summary, final board and reports; and what cancellation and failures leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include "table/BuildBase.h"
#include "BuildRecorder.h"
#include "KnownTable.h"
#include "ReferenceBuilder.h"
#include "TestSupport.h"

using namespace kvorlan;
using kvorlan::test::TBuildRecorder;
using kvorlan::test::TReport;
using kvorlan::test::WithoutElapsed;

namespace {

// Levels compared: enough for some 700,000 labels and five progress reports.
constexpr int ComparedLevels = 6;

// The reference's result on the first levels, computed once for all tests.
struct TReferenceRun {
    std::unique_ptr<TBuf> Table = std::make_unique<TBuf>();
    TBoard Board = EmptyBoard;
    TBuildSummary Summary;
    std::vector<TReport> Reports;
};

const TReferenceRun& Reference() {
    static const TReferenceRun run = [] {
        TReferenceRun r;
        TBuildRecorder recorder(r.Board);
        r.Summary = ReferenceBuildTable(*r.Table, r.Board, recorder, ComparedLevels);
        r.Reports = recorder.Reports;
        return r;
    }();
    return run;
}

// Every progress report's board lies on the frontier of its level: one level below it.
void ExpectBoardsOnFrontier(const std::vector<TReport>& reports, const TBuf& table) {
    for (const auto& r : reports) {
        if (r.Kind != TReport::Progress) continue;
        const int level = r.Status.Level;
        EXPECT_EQ(CountPieces(r.Board), PieceCount) << r.Text;
        if (CountPieces(r.Board) == PieceCount) {
            EXPECT_EQ(table[PosToIndex(r.Board)], level - 1) << r.Text;
        }
    }
}

// The number of entries of each value in the table.
std::vector<std::int64_t> Histogram(const TBuf& table) {
    std::vector<std::int64_t> h(256);
    for (std::int64_t i = 0; i < PositionCount; ++i) ++h[table[i]];
    return h;
}

}  // namespace

TEST(ReferenceBuilder, FirstLevelsHaveTheKnownCountsAndReports) {
    const auto& ref = Reference();
    // Positions first reached on levels 0..6.
    const std::vector<std::int64_t> counts = {1, 26, 395, 4'622, 43'112, 302'509, 1'557'518};
    EXPECT_EQ(ref.Summary.LevelCounts, counts);

    ASSERT_FALSE(ref.Reports.empty());
    EXPECT_EQ(ref.Reports.front().Kind, TReport::Start);
    // One report per multiple of 131,072 labels (14 of them), each with the level it was reached
    // on, and one row per level: (1, 27), (2, 395), ...
    const auto got = test::ReportsAfterStart(ref.Reports);
    const std::vector<std::int64_t> rows(test::KnownLevelRows.begin(), test::KnownLevelRows.begin() + ComparedLevels);
    EXPECT_EQ(got, test::ExpectedReports(rows));
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const auto& r) { return r.first == TReport::Progress; }), 14);
    // Levels 0..4 hold 48,156 positions, so the first report comes on level 5.
    const auto first = std::find_if(got.begin(), got.end(), [](const auto& r) { return r.first == TReport::Progress; });
    ASSERT_NE(first, got.end());
    EXPECT_EQ(first->second, "Создание базы (5): 0.14%   ");
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].second, "1 27");
    EXPECT_EQ(got[1].second, "2 395");

    std::int64_t total = 0;
    for (auto c : counts) total += c;
    const auto h = Histogram(*ref.Table);
    for (int level = 0; level <= ComparedLevels; ++level) EXPECT_EQ(h[static_cast<std::size_t>(level)], counts[static_cast<std::size_t>(level)]);
    EXPECT_EQ(h[Unreached], PositionCount - total);
    ExpectBoardsOnFrontier(ref.Reports, *ref.Table);
    // The last position expanded: the highest index of the last level expanded.
    std::int32_t highest = -1;
    for (std::int32_t i = 0; i < PositionCount; ++i)
        if ((*ref.Table)[i] == ComparedLevels - 1) highest = i;
    EXPECT_EQ(ref.Summary.LastIndex, highest);
    EXPECT_EQ(PosToIndex(ref.Board), highest);
}

class FastBuilderFirstLevels : public ::testing::TestWithParam<int> {};

TEST_P(FastBuilderFirstLevels, MatchesTheReference) {
    const auto& ref = Reference();
    auto table = std::make_unique<TBuf>();
    std::memset(table->Data(), 7, static_cast<std::size_t>(PositionCount));
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    TBuildOptions options;
    options.Threads = GetParam();
    options.LevelLimit = ComparedLevels;
    const TBuildSummary summary = BuildTable(*table, board, recorder, options);

    EXPECT_EQ(std::memcmp(table->Data(), ref.Table->Data(), static_cast<std::size_t>(PositionCount)), 0);
    EXPECT_EQ(summary.LevelCounts, ref.Summary.LevelCounts);
    EXPECT_EQ(summary.LastIndex, ref.Summary.LastIndex);
    EXPECT_EQ(board, ref.Board);
    EXPECT_EQ(recorder.ForeignCalls, 0) << "reports or polls came from a worker";

    ASSERT_EQ(recorder.Reports.size(), ref.Reports.size());
    for (std::size_t k = 0; k < ref.Reports.size(); ++k) {
        const auto& got = recorder.Reports[k];
        const auto& want = ref.Reports[k];
        EXPECT_EQ(got.Kind, want.Kind) << "report " << k;
        EXPECT_EQ(WithoutElapsed(got.Text), WithoutElapsed(want.Text)) << "report " << k;
        EXPECT_EQ(got.Count, want.Count) << "report " << k;
        if (got.Kind == TReport::Progress) {
            EXPECT_EQ(got.Text.size(), WithoutElapsed(got.Text).size() + 8) << "elapsed time of " << got.Text;
        }
    }
    ExpectBoardsOnFrontier(recorder.Reports, *table);
}

INSTANTIATE_TEST_SUITE_P(Threads, FastBuilderFirstLevels,
                         ::testing::Values(1, 2, 0, static_cast<int>(std::thread::hardware_concurrency()) + 3),
                         [](const auto& info) { return info.param == 0 ? std::string("AllCores") : std::to_string(info.param); });

// A cancel stops the build: BuildBase raises TBuildCancelled, the existing database is left as
// it was and no temporary file stays behind.
TEST(FastBuilder, CancelLeavesTheExistingFileUntouched) {
    test::TScratchDir dir;
    const auto path = dir / BaseFileName;
    test::WriteFile(path, 1000, [](std::uint64_t i) { return static_cast<std::uint8_t>(i * 7); });
    const std::string before = test::ReadFile(path);

    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    recorder.CancelWhen = [](const TBuildRecorder& r) { return r.ProgressCount() >= 2; };
    EXPECT_THROW(BuildBase(dir.Path(), board, recorder), TBuildCancelled);
    EXPECT_EQ(test::ReadFile(path), before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), BaseFileName);
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(recorder.ForeignCalls, 0);
    // No level of the unfinished build was completed past the point of the cancel.
    int rows = 0;
    for (const auto& r : recorder.Reports) rows += r.Kind == TReport::LevelDone ? 1 : 0;
    EXPECT_LT(rows, 8);
}

// A report that raises (the window failing while it repaints) ends the build with that error,
// the workers stopped and nothing written.
TEST(FastBuilder, ReportErrorPropagatesAndWritesNothing) {
    test::TScratchDir dir;
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    recorder.OnProgress = [](const TBuildRecorder& r) {
        if (r.ProgressCount() == 3) throw std::runtime_error("paint failed");
    };
    EXPECT_THROW(BuildBase(dir.Path(), board, recorder), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(recorder.ProgressCount(), 3);
}

// A database that cannot be created fails before the build starts: no report, no time spent.
TEST(FastBuilder, UnwritableDirectoryFailsBeforeTheBuild) {
    test::TScratchDir dir;
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    EXPECT_THROW(BuildBase(dir / "missing", board, recorder), TIOError);
    EXPECT_TRUE(recorder.Reports.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The level limit stops after that level: no position beyond it, no empty final row.
TEST(FastBuilder, LevelLimitStopsAfterThatLevel) {
    auto table = std::make_unique<TBuf>();
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    TBuildOptions options;
    options.LevelLimit = 2;
    const TBuildSummary summary = BuildTable(*table, board, recorder, options);
    EXPECT_EQ(summary.LevelCounts, (std::vector<std::int64_t>{1, 26, 395}));
    const auto h = Histogram(*table);
    EXPECT_EQ(h[0] + h[1] + h[2] + h[Unreached], PositionCount);
    ASSERT_EQ(recorder.Reports.size(), 3u);
    EXPECT_EQ(recorder.Reports[2].Text, "2");
    EXPECT_EQ(recorder.Reports[2].Count, "395");
}

// The numbers beside each report say what its texts say: the level, the running count (the k-th
// progress report at k times the interval, a closed level at the sum of the summary's counts so
// far), the level's count, the total and a clock that never runs back.
TEST(FastBuilder, StatusBesideEachReportMatchesItsTexts) {
    TBoard board = EmptyBoard;
    TBuildRecorder recorder(board);
    TBuildOptions options;
    options.LevelLimit = ComparedLevels;
    auto table = std::make_unique<TBuf>();
    const TBuildSummary summary = BuildTable(*table, board, recorder, options);
    const std::vector<TReport>* const runs[] = {&recorder.Reports, &Reference().Reports};
    for (const auto* reports : runs) {
        std::int64_t progress = 0;
        std::int64_t closed = 0;
        double clock = 0;
        for (const auto& r : *reports) {
            const TBuildStatus& s = r.Status;
            EXPECT_EQ(s.Total, PositionCount);
            EXPECT_GE(s.Elapsed, clock) << r.Text;
            clock = s.Elapsed;
            if (r.Kind == TReport::Progress) {
                EXPECT_EQ(s.Labelled, ++progress * ProgressInterval) << r.Text;
                EXPECT_EQ(s.LevelCount, 0);
            } else if (r.Kind == TReport::LevelDone) {
                ASSERT_LT(static_cast<std::size_t>(s.Level), summary.LevelCounts.size());
                closed += summary.LevelCounts[static_cast<std::size_t>(s.Level)] + (s.Level == 1 ? 1 : 0);
                EXPECT_EQ(std::to_string(s.Level), r.Text);
                EXPECT_EQ(std::to_string(s.LevelCount), r.Count);
                EXPECT_EQ(s.Labelled, closed) << "level " << r.Text;
            }
        }
        EXPECT_EQ(progress, closed / ProgressInterval);
    }
}
