// A whole build on all cores: the saved file's signature, its levels judged with the plain
// generator, the reports and the final board; and the same table from one and two workers, from
// an earlier first pulling level and from the baseline loops.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "table/BuildBase.h"
#include "BuildRecorder.h"
#include "KnownTable.h"
#include "Sha256.h"
#include "TestSupport.h"

using namespace kvorlan;
using kvorlan::test::TBuildRecorder;
using kvorlan::test::TReport;
using kvorlan::test::KnownLevelCounts;
using kvorlan::test::KnownSignature;
using kvorlan::test::ReportsAfterStart;

namespace {

// One build through BuildBase, shared by the tests.
struct TFullRun {
    test::TScratchDir Dir;
    std::string File;
    std::string Signature;  // the SHA-256 of File, taken once for the tests that compare it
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
        r->Signature = test::Sha256Hex(r->File);
        return r;
    }();
    return *run;
}

std::uint8_t At(const std::string& file, std::int64_t i) { return static_cast<std::uint8_t>(file[static_cast<std::size_t>(i)]); }

}  // namespace

TEST(FullBuild, FileHasTheKnownSignatureAndLevelCounts) {
    const auto& run = Full();
    EXPECT_EQ(run.File.size(), 94'143'280u);
    EXPECT_EQ(run.Summary.LevelCounts, KnownLevelCounts);
    EXPECT_EQ(run.Signature, KnownSignature);
    // The file holds exactly the known count at each distance and no other value.
    std::vector<std::int64_t> histogram(256);
    for (const char c : run.File) ++histogram[static_cast<std::uint8_t>(c)];
    std::vector<std::int64_t> expected(256);
    std::copy(KnownLevelCounts.begin(), KnownLevelCounts.end(), expected.begin());
    EXPECT_EQ(histogram, expected);
}

// The checksum the programs compare every whole file with is the CRC-32C of this file, the one
// with the known signature, computed here byte by byte from the polynomial's definition (as the
// window's load and stats take it, and as verify reports it).
TEST(FullBuild, BaseChecksumIsTheCrcOfTheCorrectFile) {
    const auto& run = Full();
    ASSERT_EQ(run.Signature, KnownSignature);
    // Eight bits at a time from a table of the 256 byte values, each found bit by bit.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t r = b;
        for (int bit = 0; bit < 8; ++bit) r = (r & 1) != 0 ? (r >> 1) ^ 0x82F63B78u : r >> 1;
        table[b] = r;
    }
    std::uint32_t r = 0xFFFFFFFFu;
    for (const char c : run.File) r = (r >> 8) ^ table[(r ^ static_cast<std::uint8_t>(c)) & 0xFF];
    EXPECT_EQ(~r, BaseChecksum) << std::hex << ~r;

    const auto path = run.Dir / BaseFileName;
    auto store = std::make_unique<THuf>();
    const TLoadResult loaded = LoadBase(*store, path);
    EXPECT_EQ(loaded.Checksum, ~r);
    EXPECT_TRUE(loaded.Correct());
}

// Every position at level d > 0 has a successor at d - 1 and none below it, and the goal's
// successors are all at level 1; judged with the plain generator and numbering on every 211th
// position (the signature above pins the rest).
TEST(FullBuild, EveryLevelIsOneMoveFromThePrevious) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    std::atomic<std::int64_t> failures{0}, judged{0};
    std::mutex mutex;
    std::string first;
    test::ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        auto list = std::make_unique<TSuccessorList>();
        TBoard board;
        std::int64_t local = 0;
        for (std::int64_t i = (begin + 210) / 211 * 211; i < end; i += 211) {
            ++local;
            const int d = At(run.File, i);
            IndexToPos(static_cast<std::int32_t>(i), board);
            list->Count = 0;
            GenSteps(board, *list);
            GenJumps(board, *list);
            int lowest = 255;
            for (int k = 0; k < list->Count; ++k) lowest = std::min<int>(lowest, At(run.File, PosToIndex((*list)[k])));
            if (d == 0 ? lowest == 1 : lowest == d - 1) continue;
            if (failures++ == 0) {
                std::lock_guard lock(mutex);
                first = "index " + std::to_string(i) + " at level " + std::to_string(d) + ", nearest successor at " +
                        std::to_string(lowest);
            }
        }
        judged += local;
    });
    EXPECT_EQ(failures.load(), 0) << first;
    EXPECT_EQ(judged.load(), (PositionCount + 210) / 211);
}

// A report every 131,072 labels, each with the level being filled, and one row per level after its
// progress reports, plus the final empty row.
TEST(FullBuild, ReportsComeInOrderWithTheirLevels) {
    const auto& run = Full();
    EXPECT_EQ(run.ForeignCalls, 0);
    ASSERT_FALSE(run.Reports.empty());
    EXPECT_EQ(run.Reports.front().Kind, TReport::Start);

    const auto got = ReportsAfterStart(run.Reports);
    const auto progress = std::count_if(got.begin(), got.end(), [](const auto& r) { return r.first == TReport::Progress; });
    EXPECT_EQ(progress, 718);
    const auto first = std::find_if(got.begin(), got.end(), [](const auto& r) { return r.first == TReport::Progress; });
    ASSERT_NE(first, got.end());
    EXPECT_EQ(first->second, "Создание базы (5): 0.14%   ");
    const auto rows = std::find_if(got.begin(), got.end(), [](const auto& r) { return r.first == TReport::LevelDone; });
    ASSERT_GE(got.end() - rows, 2);
    EXPECT_EQ(rows[0].second, "1 27");
    EXPECT_EQ(rows[1].second, "2 395");

    // The whole sequence from the known level rows.
    const auto expected = test::ExpectedReports(test::KnownLevelRows);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(run.Reports.back().Kind, TReport::LevelDone);
    EXPECT_EQ(run.Reports.back().Count, "0");

    // Each progress board lies on the frontier of its level.
    for (const auto& r : run.Reports) {
        if (r.Kind != TReport::Progress) continue;
        ASSERT_EQ(CountPieces(r.Board), PieceCount) << r.Text;
        const int level = r.Status.Level;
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

// One worker and two workers give the same table as all cores. Where all cores are one or two,
// the shared build above is already the build of that many workers, and is not made again.
TEST(FullBuild, SameTableForOneAndTwoWorkers) {
    const auto& run = Full();
    ASSERT_EQ(run.File.size(), static_cast<std::size_t>(PositionCount));
    for (int threads : {1, 2}) {
        if (threads == WorkerCount(0)) continue;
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

// The other ways to the same table: pulling from level 8 on, which the automatic choice pushes
// (its first pull comes later), and the baseline loops in place of the x86-64-v3 ones. Each must
// give the file of the known signature byte for byte, and the same levels and board.
TEST(FullBuild, EarlierPullsAndTheBaselineLoopsGiveTheSameTable) {
    const auto& run = Full();
    ASSERT_EQ(run.Signature, KnownSignature);
    std::size_t firstPull = 0;
    while (firstPull < run.Summary.Timings.size() && !run.Summary.Timings[firstPull].Pull) ++firstPull;
    ASSERT_GT(firstPull, 7u) << "the automatic choice already pulls at level 8";
    struct TWay {
        const char* Name;
        int PullFrom;
        TLoopCode Code;
    };
    for (const TWay way : {TWay{"pulling from level 8", 8, TLoopCode::Automatic},
                           TWay{"baseline loops", 0, TLoopCode::Baseline}}) {
        auto table = std::make_unique<TBuf>();
        TBoard board = EmptyBoard;
        TBuildRecorder recorder(board);
        TBuildOptions options;
        options.PullFrom = way.PullFrom;
        options.Code = way.Code;
        const TBuildSummary summary = BuildTable(*table, board, recorder, options);
        EXPECT_EQ(std::memcmp(table->Data(), run.File.data(), run.File.size()), 0) << way.Name;
        EXPECT_EQ(summary.LevelCounts, KnownLevelCounts) << way.Name;
        EXPECT_EQ(board, run.Board) << way.Name;
        EXPECT_EQ(ReportsAfterStart(recorder.Reports), ReportsAfterStart(run.Reports)) << way.Name;
        if (way.PullFrom > 0) {
            for (std::size_t l = 0; l < summary.Timings.size(); ++l)
                EXPECT_EQ(summary.Timings[l].Pull, static_cast<int>(l) + 1 >= way.PullFrom) << "level " << l + 1;
        }
    }
}
