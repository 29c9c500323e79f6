// The solve subcommand on a database whose values along a short line are chosen by hand.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "CliErrors.h"
#include "CliTestSupport.h"
#include "SolveCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// Runs solve for `squares` on `db` and returns its output.
std::string Solve(const std::filesystem::path& db, const std::string& squares, bool json) {
    TPositionRequest args;
    args.Db = db;
    args.Squares = {squares};
    args.Json = json;
    std::ostringstream out;
    EXPECT_EQ(RunSolve(args, out), ExitOk);
    return out.str();
}

}  // namespace

// One line per move, the move and the distance after it, as many lines as the distance.
TEST(SolveCommand, PrintsOneMovePerLine) {
    TScratchDir dir;
    WriteSparseBase(dir / "k.dat", TwoMoveNeighbourhood());
    EXPECT_EQ(Solve(dir / "k.dat", "e6g6h6e7g7h7f8g8h8", false), "e6f6 1\ne7f7 0\n");
}

// The JSON object gives the start and every step with its distance and index.
TEST(SolveCommand, JsonGivesTheStartAndEveryStep) {
    TScratchDir dir;
    WriteSparseBase(dir / "k.dat", TwoMoveNeighbourhood());
    const auto j = nlohmann::ordered_json::parse(Solve(dir / "k.dat", "E6,G6,H6,E7,G7,H7,F8,G8,H8", true));
    const auto expected = nlohmann::ordered_json::parse(
        R"({"index": )" + std::to_string(PosToIndex(TwoMoveStart())) +
        R"(, "squares": ["e6","g6","h6","e7","g7","h7","f8","g8","h8"], "distance": 2,
            "line": [{"move": "e6f6", "distance": 1, "index": )" +
        std::to_string(IndexOf({"f6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"})) +
        R"(}, {"move": "e7f7", "distance": 0, "index": 4145}]})");
    EXPECT_EQ(j, expected) << j.dump();
    const auto goal = nlohmann::json::parse(Solve(dir / "k.dat", "f6g6h6f7g7h7f8g8h8", true));
    EXPECT_EQ(goal["distance"], 0);
    EXPECT_TRUE(goal["line"].is_array());
    EXPECT_TRUE(goal["line"].empty());
}

// A database with no way one level nearer is reported as damaged and nothing is printed.
TEST(SolveCommand, DamagedDatabaseIsAnErrorNotAWrongLine) {
    TScratchDir dir;
    TValues v = TwoMoveLine();
    // The position after e6f6 loses its way to the goal.
    v[GoalIndex] = 2;
    WriteSparseBase(dir / "k.dat", v);
    TPositionRequest args;
    args.Db = dir / "k.dat";
    args.Squares = {"e6g6h6e7g7h7f8g8h8"};
    std::ostringstream out;
    try {
        RunSolve(args, out);
        ADD_FAILURE() << "damage not found";
    } catch (const std::runtime_error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("is damaged"), std::string::npos) << m;
        EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db"), std::string::npos) << m;
    }
    EXPECT_EQ(out.str(), "");
}

// At the goal corner the line is empty: the text says that no move is needed, the JSON object
// carries the empty line.
TEST(SolveCommand, AtTheGoalSaysSo) {
    TScratchDir dir;
    WriteSparseBase(dir / "k.dat", TwoMoveNeighbourhood());
    EXPECT_EQ(Solve(dir / "k.dat", "h8g8f8h7g7f7h6g6f6", false), "the position is the goal corner f6..h8: no move is needed\n");
    const auto goal = nlohmann::json::parse(Solve(dir / "k.dat", "f6g6h6f7g7h7f8g8h8", true));
    EXPECT_EQ(goal["index"], 4'145);
    EXPECT_EQ(goal["distance"], 0);
    EXPECT_EQ(goal["line"], nlohmann::json::array());
}
