// Databases known to be wrong: a 0 off the goal corner, the goal not at 0, values that are no
// distance, one byte changed. query and solve refuse them wherever they are asked, and stats
// refuses them by their counts or their checksum.

#include <gtest/gtest.h>

#include <sstream>

#include "CliErrors.h"
#include "CliTestSupport.h"
#include "Database.h"
#include "QueryCommand.h"
#include "SolveCommand.h"
#include "StatsCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The message of the std::runtime_error that `run` throws, "" when it throws none.
template <typename F>
std::string ErrorOf(F run) {
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// The counts alone refuse a table whose goal is not the only 0, whose goal is not at 0, or that holds
// a value above 31 other than the unreached mark 99.
TEST(DamagedBase, TableFaultJudgesTheCounts) {
    struct Case {
        const char* name;
        std::map<int, std::uint64_t> counts;  // value -> positions
        std::uint8_t goal;
        std::string says;  // "" when sound
    };
    const Case cases[] = {
        {"sound", {{0, 1}, {1, 26}, {2, 395}}, 0, ""},
        {"never reached is no fault", {{0, 1}, {1, 26}, {99, 1000}}, 0, ""},
        {"31 is not above 31", {{0, 1}, {31, 5}}, 0, ""},
        {"goal not at 0", {{0, 1}, {3, 5}}, 3, "the goal corner holds 3 instead of 0"},
        {"no 0 at all", {{5, 10}}, 5, "the goal corner holds 5 instead of 0"},
        {"one stray 0", {{0, 2}, {1, 26}}, 0, "1 position besides the goal corner holds 0"},
        {"all 0", {{0, 94'143'280}}, 0, "94,143,279 positions besides the goal corner hold 0"},
        {"above 31", {{0, 1}, {32, 2}, {200, 1}}, 0, "3 positions hold a value that is no distance (above 31, the lowest 32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THistogram h{};
        for (const auto& [value, count] : c.counts) h[static_cast<std::size_t>(value)] = count;
        const std::string fault = TableFault(h, c.goal);
        if (c.says.empty()) EXPECT_EQ(fault, "");
        else EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
}

// On files of one value query, solve and stats print nothing and fail with the fault and the way
// out, at the goal corner and elsewhere.
TEST(DamagedBase, QuerySolveAndStatsRefuseTablesOfOneValue) {
    TScratchDir dir;
    const std::filesystem::path db = dir / "k.dat";
    for (const std::uint8_t fill : {0, 99, 255}) {
        SCOPED_TRACE(int(fill));
        if (fill == 0) WriteSparseBase(db, {});
        else WriteFilledBase(db, fill);
        for (const char* squares : {"f6g6h6f7g7h7f8g8h8", "c3d3e3c4d4e4c5d5e5"}) {
            SCOPED_TRACE(squares);
            TPositionRequest request;
            request.Db = db;
            request.Squares = {squares};
            std::ostringstream out;
            for (auto run : {&RunQuery, &RunSolve}) {
                const std::string m = ErrorOf([&] { run(request, out); });
                EXPECT_NE(m.find("is damaged: "), std::string::npos) << m;
                EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db " + db.string()), std::string::npos) << m;
            }
            EXPECT_EQ(out.str(), "");
        }
        TStatsArgs stats;
        stats.Db = db;
        stats.Threads = 2;
        std::ostringstream out;
        const std::string m = ErrorOf([&] { RunStats(stats, out); });
        EXPECT_NE(m.find("is damaged: " + std::string(fill == 0 ? "94,143,279 positions besides the goal corner hold 0"
                                                                 : "the goal corner holds " + std::to_string(fill))),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db " + db.string()), std::string::npos) << m;
        EXPECT_EQ(out.str(), "");
    }
}

// A table that the counts let through is no distance table all the same: stats refuses it by its
// block checksums, naming the file and the block, and prints nothing; its counts, as stats would show them, name the
// file, the farthest level and the positions never reached.
TEST(DamagedBase, StatsRefusesATableTheCountsAccept) {
    TScratchDir dir;
    const std::filesystem::path db = dir / "k.dat";
    WriteFilledBase(db, 99, {{GoalIndex, 0}, {0, 1}}, false);
    TStatsArgs stats;
    stats.Db = db;
    stats.Threads = 2;
    std::ostringstream out;
    const std::string m = ErrorOf([&] { RunStats(stats, out); });
    // Every block of it differs from the correct table's, and the first is named.
    EXPECT_NE(m.find("the database \"" + db.string() + "\" is damaged: block 0 (positions 0..4,095) is not the one "
                     "correct distance table's; rebuild it with: kvorlan-cli build --db " + db.string()),
              std::string::npos)
        << m;
    EXPECT_EQ(out.str(), "");

    const auto view = OpenDatabase(db, true, TBaseAccess::Streamed);
    const THistogram histogram = CountValues(*view, 2).Histogram;
    EXPECT_EQ(TableFault(histogram, view->Distance(GoalIndex)), "");
    const std::string text = StatsText(db, histogram, HighestLevel(histogram), FirstWithValue(*view, 1, 10));
    EXPECT_EQ(text.rfind("database \"" + db.string() + "\": 94,143,280 positions\n", 0), 0u) << text;
    EXPECT_NE(text.find("farthest: distance 1, 1 position:\n  0  "), std::string::npos) << text;
    EXPECT_NE(text.find("94,143,278 positions were never reached"), std::string::npos) << text;
}
