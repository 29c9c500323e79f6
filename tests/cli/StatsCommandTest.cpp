// The stats subcommand's JSON object on a table whose counts are chosen by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CliErrors.h"
#include "CliTestSupport.h"
#include "Database.h"
#include "StatsCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

// One object on one line: each distance present with its count, the unreached ones apart, and
// the farthest level with its first positions by index. stats prints it only for the one correct
// table (the real one is in FullDatabaseTest); here it is made from a table's counts as stats
// makes it, and stats itself refuses that table.
TEST(StatsCommand, JsonGivesTheLevelsAndTheFarthest) {
    TScratchDir dir;
    const std::filesystem::path db = dir / "k.dat";
    WriteFilledBase(db, 99, {{GoalIndex, 0}, {0, 1}, {7, 2}, {3, 2}, {9, 2}}, false);
    TStatsArgs stats;
    stats.Db = db;
    stats.Threads = 2;
    stats.Farthest = 2;
    stats.Json = true;
    std::ostringstream out;
    EXPECT_THROW(RunStats(stats, out), std::runtime_error);
    EXPECT_EQ(out.str(), "");
    const auto view = OpenDatabase(db, true, TBaseAccess::Streamed);
    const THistogram histogram = CountValues(*view, 2).Histogram;
    const int farthest = HighestLevel(histogram);
    const std::string text = StatsJson(db, histogram, farthest, FirstWithValue(*view, static_cast<std::uint8_t>(farthest), 2)) + "\n";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    const auto squares = [](std::int32_t index) {
        TBoard b;
        IndexToPos(index, b);
        nlohmann::json list = nlohmann::json::array();
        for (int cell = FirstCell; cell <= LastCell; ++cell)
            if (IsSquare(cell) && b[cell] == Piece) list.push_back(SquareNames[static_cast<std::size_t>(cell)]);
        return list;
    };
    nlohmann::json expected = {
        {"database", db.string()},
        {"positions", 94'143'280},
        {"levels", {{{"distance", 0}, {"positions", 1}}, {{"distance", 1}, {"positions", 1}}, {{"distance", 2}, {"positions", 3}}}},
        {"unreached", 94'143'280 - 5},
        {"farthest",
         {{"distance", 2}, {"positions", 3}, {"first", {{{"index", 3}, {"squares", squares(3)}}, {{"index", 7}, {"squares", squares(7)}}}}}},
    };
    EXPECT_EQ(nlohmann::json::parse(text), expected) << text;
}
