// The verify subcommand on files that are wrong in ways found without a real database: size,
// values that are no distance, zeros off the goal, positions never reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BaseScan.h"
#include "CliTestSupport.h"
#include "Database.h"
#include "ErrorText.h"
#include "NearGoal.h"
#include "TestSupport.h"
#include "Unit2.h"
#include "VerifyCommand.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The report and the failure message of verify on `db`; the message is "" when it passed.
std::pair<std::string, std::string> Verify(const std::filesystem::path& db, std::size_t samples = 5) {
    TVerifyArgs args;
    args.Db = db;
    args.Threads = 3;
    args.Samples = samples;
    std::ostringstream out, progress;
    std::string message;
    try {
        EXPECT_EQ(RunVerify(args, out, progress), 0);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    EXPECT_EQ(progress.str(), "");
    return {out.str(), message};
}

// The squares of position `index`, blank-separated.
std::string BoardSquaresOf(std::int32_t index) {
    TBoard b;
    IndexToPos(index, b);
    return BoardSquares(b);
}

}  // namespace

// A file of the wrong size is reported as such, and the scan does not start.
TEST(VerifyCommand, ReportsTheWrongSize) {
    TScratchDir dir;
    const auto db = dir / "k.dat";
    struct Case {
        std::uint64_t size;
        std::string fault;
    };
    const Case cases[] = {
        {0, "is empty"},
        {94'143'000, "is too short: 94,143,000 bytes instead of 94,143,280 bytes (280 bytes missing)"},
        {94'143'290, "is too long: 94,143,290 bytes instead of 94,143,280 bytes (10 bytes too many)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteSparseBase(db, {}, c.size);
        const auto [report, message] = Verify(db);
        EXPECT_NE(report.find("FAULT size: the database \"" + db.string() + "\" " + c.fault), std::string::npos) << report;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_NE(message.find("rebuild it with: kvorlan-cli build --db " + db.string()), std::string::npos) << message;
        EXPECT_EQ(report.find("distances"), std::string::npos) << "the scan must not run: " << report;
    }
    const auto [report, message] = Verify(dir / "missing.dat");
    EXPECT_EQ(report, "");
    EXPECT_NE(message.find("build it first with"), std::string::npos) << message;
}

// Whole files of one wrong value: every position is counted under its fault, and the lowest
// indices are listed.
TEST(VerifyCommand, CountsEveryPositionOfAFileOfOneWrongValue) {
    TScratchDir dir;
    const auto db = dir / "k.dat";
    const std::uint64_t others = PositionCount - 1;
    struct Case {
        std::uint8_t fill;
        TValues values;
        std::vector<std::pair<TLevelFault, std::uint64_t>> faults;
    };
    const Case cases[] = {
        {0, {}, {{TLevelFault::StrayZero, others}}},
        {99, {}, {{TLevelFault::GoalNotZero, 1}, {TLevelFault::Unreached, others}}},
        {99, {{GoalIndex, 0}}, {{TLevelFault::Unreached, others}}},
        {200, {{GoalIndex, 0}}, {{TLevelFault::NotALevel, others}}},
        {31, {{GoalIndex, 31}}, {{TLevelFault::GoalNotZero, 1}, {TLevelFault::NotALevel, others}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        WriteFilledBase(db, c.fill, c.values);
        const auto view = OpenDatabase(db);
        const TCheckReport r = CheckLevels(*view, 3, 4);
        std::array<std::uint64_t, LevelFaultCount> want{};
        for (const auto& [fault, count] : c.faults) want[static_cast<std::size_t>(fault)] = count;
        for (int f = 1; f < LevelFaultCount; ++f)
            EXPECT_EQ(r.Faults[static_cast<std::size_t>(f)], want[static_cast<std::size_t>(f)])
                << LevelFaultName(static_cast<TLevelFault>(f));
        std::uint64_t filled = PositionCount;
        for (const auto& [index, value] : c.values) filled -= value != c.fill ? 1 : 0;
        EXPECT_EQ(r.Histogram[c.fill], filled);
        // The four lowest indices of the big fault: 0..3.
        std::vector<std::int32_t> low;
        for (const TFaultSample& s : r.Samples)
            if (s.Verdict.Fault == c.faults.back().first) low.push_back(s.Index);
        EXPECT_EQ(low, (std::vector<std::int32_t>{0, 1, 2, 3}));
    }
}

// The check walks each pair of positions a move apart once, from its lower index, and judges in
// full only what that walk cannot prove sound. On the near-goal table with bytes changed around
// the goal (to nearby levels, to 0 and to values that are no level), it must find exactly what
// judging every position by all its moves finds: the same count of each fault and the same
// lowest positions, at one worker and at several.
TEST(VerifyCommand, FindsWhatJudgingEveryPositionInFullFinds) {
    const TBuf& reference = NearGoalTable();
    std::vector<std::uint8_t> table(reference.Data(), reference.Data() + PositionCount);
    std::vector<std::int32_t> levelled;
    for (std::int32_t i = 0; i < PositionCount; ++i)
        if (table[static_cast<std::size_t>(i)] < NearGoalLevels) levelled.push_back(i);
    std::mt19937 random(20'261'226);
    for (int k = 0; k < 60; ++k) {
        std::uint8_t& byte = table[static_cast<std::size_t>(levelled[random() % levelled.size()])];
        const std::uint8_t values[] = {0, static_cast<std::uint8_t>(byte + 2), static_cast<std::uint8_t>(byte + 1),
                                       static_cast<std::uint8_t>(std::max(0, byte - 2)), 40, 99};
        byte = values[random() % std::size(values)];
    }
    // The same bytes as the reference judge reads them.
    class TTableSource final : public TDistanceSource {
    public:
        explicit TTableSource(const std::vector<std::uint8_t>& t) : t_(t) {}
        std::uint8_t Distance(std::int32_t index) const override { return t_[static_cast<std::size_t>(index)]; }

    private:
        const std::vector<std::uint8_t>& t_;
    } source(table);
    std::array<std::uint64_t, LevelFaultCount> want{};
    std::array<std::vector<std::int32_t>, LevelFaultCount> lowest;
    for (std::int32_t i = 0; i < PositionCount; ++i) {
        const TLevelFault f =
            table[static_cast<std::size_t>(i)] == Unreached ? TLevelFault::Unreached : JudgePosition(i, source).Fault;
        const auto n = static_cast<std::size_t>(f);
        if (f != TLevelFault::None && want[n]++ < 4) lowest[n].push_back(i);
    }
    for (const TLevelFault f : {TLevelFault::NoPrevious, TLevelFault::NextTooLow, TLevelFault::NextTooHigh,
                                TLevelFault::StrayZero, TLevelFault::NotALevel})
        ASSERT_GT(want[static_cast<std::size_t>(f)], 0u) << LevelFaultName(f) << " occurs";

    TScratchDir dir;
    const auto db = dir / "k.dat";
    WriteFile(db, PositionCount, [&](std::uint64_t i) { return table[i]; });
    const auto view = OpenDatabase(db);
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " workers");
        const TCheckReport r = CheckLevels(*view, threads, 4);
        for (int f = 1; f < LevelFaultCount; ++f) {
            const auto n = static_cast<std::size_t>(f);
            EXPECT_EQ(r.Faults[n], want[n]) << LevelFaultName(static_cast<TLevelFault>(f));
            std::vector<std::int32_t> got;
            for (const TFaultSample& s : r.Samples)
                if (s.Verdict.Fault == static_cast<TLevelFault>(f)) got.push_back(s.Index);
            EXPECT_EQ(got, lowest[n]) << LevelFaultName(static_cast<TLevelFault>(f));
        }
    }
}

// Faults scattered over the file, found by different workers, are merged: the count is complete
// and the listed ones are the lowest indices overall.
TEST(VerifyCommand, ListsTheLowestFaultsOverAllWorkers) {
    TScratchDir dir;
    const auto db = dir / "k.dat";
    // Unreached everywhere is one fault per position; put a few stray zeros over it.
    TValues v{{GoalIndex, 0}};
    for (std::int32_t i : {90'000'000, 50'000'000, 10, 70'000'000, 20'000'000}) v[i] = 0;
    WriteFilledBase(db, 99, v);
    const auto [report, message] = Verify(db, 3);
    EXPECT_NE(report.find("distances 0..0, 6 at 0, 94,143,274 never reached\n"), std::string::npos) << report;
    const std::string zeros =
        "FAULT 0 outside the goal corner: 5 positions\n"
        "  position 10 (" + BoardSquaresOf(10) + ") holds 0, but only the goal corner is at distance 0\n";
    EXPECT_NE(report.find(zeros), std::string::npos) << report;
    for (const char* listed : {"position 20000000 (", "position 50000000 ("})
        EXPECT_NE(report.find(listed), std::string::npos) << listed;
    for (const char* unlisted : {"position 70000000 (", "position 90000000 ("})
        EXPECT_EQ(report.find(unlisted), std::string::npos) << unlisted;
    EXPECT_NE(report.find("  ... and 2 more\n"), std::string::npos) << report;
    EXPECT_NE(report.find("FAULT never reached (99): 94,143,274 positions\n  position 0 ("), std::string::npos) << report;
    EXPECT_NE(report.find("  ... and 94,143,271 more\n"), std::string::npos) << report;
    EXPECT_NE(message.find("is damaged: 94,143,279 positions are at fault"), std::string::npos) << message;
}

// With --json the findings are one JSON object on one line: the size fault alone for a file of
// the wrong size, each fault's count and first positions after a scan; the failure stays.
TEST(VerifyCommand, JsonReportsTheSameFindings) {
    TScratchDir dir;
    const auto db = dir / "k.dat";
    const auto verifyJson = [&db](std::string& message) {
        TVerifyArgs args;
        args.Db = db;
        args.Threads = 3;
        args.Samples = 2;
        args.Json = true;
        std::ostringstream out, progress;
        try {
            RunVerify(args, out, progress);
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        const std::string text = out.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        return nlohmann::json::parse(text);
    };

    WriteSparseBase(db, {}, 1'000);
    std::string message;
    nlohmann::json j = verifyJson(message);
    EXPECT_EQ(j["database"], db.string());
    EXPECT_EQ(j["bytes"], 1'000);
    EXPECT_EQ(j["sound"], false);
    ASSERT_EQ(j["faults"].size(), 1u) << j.dump();
    EXPECT_EQ(j["faults"][0]["kind"], "size");
    EXPECT_NE(j["faults"][0]["text"].get<std::string>().find("is too short"), std::string::npos);
    EXPECT_NE(message.find("is too short"), std::string::npos) << message;

    // The goal at 0, five stray zeros, every other position never reached.
    TValues v{{GoalIndex, 0}};
    for (std::int32_t i : {10, 20, 30, 40, 50}) v[i] = 0;
    WriteFilledBase(db, 99, v);
    message.clear();
    j = verifyJson(message);
    EXPECT_EQ(j["bytes"], PositionCount);
    EXPECT_EQ(j["sound"], false);
    EXPECT_EQ(j["highest"], 0);
    EXPECT_EQ(j["at_zero"], 6);
    EXPECT_EQ(j["unreached"], PositionCount - 6);
    ASSERT_EQ(j["faults"].size(), 2u) << j.dump();
    // In the order of the kinds of fault, each with its lowest indices.
    EXPECT_EQ(j["faults"][0]["kind"], "never reached (99)");
    EXPECT_EQ(j["faults"][0]["positions"], PositionCount - 6);
    EXPECT_EQ(j["faults"][1]["kind"], "0 outside the goal corner");
    EXPECT_EQ(j["faults"][1]["positions"], 5);
    ASSERT_EQ(j["faults"][1]["samples"].size(), 2u);
    EXPECT_EQ(j["faults"][1]["samples"][0]["index"], 10);
    EXPECT_EQ(j["faults"][1]["samples"][1]["index"], 20);
    EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
}

// A table without faults and with the correct table's checksum is sound in JSON, with no fault
// listed; with another checksum it is not, and the checksum is its one fault.
TEST(VerifyCommand, JsonOfASoundTable) {
    TScratchDir dir;
    const auto db = dir / "k.dat";
    WriteSparseBase(db, {});
    const auto view = OpenDatabase(db);
    TCheckReport check;
    check.Histogram[0] = 1;
    check.Histogram[1] = 26;
    check.Histogram[2] = PositionCount - 27;
    TVerifyArgs args;
    args.Db = db;
    const auto j = nlohmann::json::parse(VerifyJson(args, *view, &check, 0x57acc305));
    const auto expected = nlohmann::json::parse(R"({"database": ")" + db.string() + R"(", "bytes": 94143280,
        "sound": true, "faults": [], "highest": 2, "at_zero": 1, "unreached": 0, "checksum": "0x57acc305"})");
    EXPECT_EQ(j, expected) << j.dump();

    const auto other = nlohmann::json::parse(VerifyJson(args, *view, &check, 0x57acc304));
    EXPECT_EQ(other["sound"], false);
    EXPECT_EQ(other["checksum"], "0x57acc304");
    ASSERT_EQ(other["faults"].size(), 1u) << other.dump();
    EXPECT_EQ(other["faults"][0]["kind"], "checksum");
    EXPECT_EQ(other["faults"][0]["text"],
              "it is not the one correct distance table (its checksum is 0x57acc304, the correct table's 0x57acc305)");
}
