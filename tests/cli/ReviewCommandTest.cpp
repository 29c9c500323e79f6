// The review subcommand on the distances nearest the goal corner, built by the reference builder:
// lines written every way the tool reads them, each move's distances and verdict, what is no line
// or no legal move (status 2), a bad database (status 1), and solve's line read back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "CliApp.h"
#include "CliTestSupport.h"
#include "NearGoal.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The goal corner with f6 on e6 and f7 on e7, at distance 2.
const std::string B = "e6g6h6e7g7h7f8g8h8";

struct TCliRun {
    int Status = -1;
    std::string Out, Err;
};

// The near-goal table written once as a database file for the process.
class ReviewCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TScratchDir;
        WriteNearGoalBase(Db());
    }
    static void TearDownTestSuite() { delete dir_; }
    static std::filesystem::path Db() { return *dir_ / "near.dat"; }

    // Runs "kvorlan-cli `args` --db near.dat" in this process with `input` as standard input.
    static TCliRun Run(std::vector<std::string> args, const std::string& input = "",
                       const std::filesystem::path& db = {}) {
        args.insert(args.begin(), "kvorlan-cli");
        args.push_back("--db");
        args.push_back((db.empty() ? Db() : db).string());
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::istringstream in(input);
        std::ostringstream out, err;
        TCliRun r;
        r.Status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }

    static TScratchDir* dir_;
};

TScratchDir* ReviewCommand::dir_ = nullptr;

// The position after the legal move `move`: only its start square empties and its end fills.
TBoard Moved(TBoard p, const std::string& move) {
    p[ParseSquare(move.substr(0, 2))] = Empty;
    p[ParseSquare(move.substr(2, 2))] = Piece;
    return p;
}

TBoard Squares(const std::string& text) { return ParsePositionText(text).Board; }

}  // namespace

// Each line, however it is written, gets every move with the reference table's distances before
// and after it and the verdict written out by hand, and the totals.
TEST_F(ReviewCommand, JudgesEveryMoveOfALine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string start;
        std::vector<std::string> moves;
        std::vector<int> lost;
    };
    const std::string goal = "f6g6h6f7g7h7f8g8h8";
    const Case cases[] = {
        {{"review", B, "e6f6", "e7f7"}, "", B, {"e6f6", "e7f7"}, {0, 0}},
        {{"review", "E6G6H6E7G7H7F8G8H8", "e6e5", "E5F6", "e7f7"}, "", B, {"e6e5", "e5f6", "e7f7"}, {1, 0, 0}},
        {{"review", "e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8", "e6d6 d6e6", "e6f6,e7f7"}, "", B,
         {"e6d6", "d6e6", "e6f6", "e7f7"}, {2, 0, 0, 0}},
        // The whole line on standard input, as the window copies it.
        {{"review"}, "e6 g6 h6 e7 g7 h7 f8 g8 h8\ne6e5 e5d6 d6e6 e6f6 e7f7\n", B,
         {"e6e5", "e5d6", "d6e6", "e6f6", "e7f7"}, {1, 2, 0, 0, 0}},
        // The start on the command line, the moves as solve prints them on standard input.
        {{"review", B}, "e6f6 1\ne7f7 0\n", B, {"e6f6", "e7f7"}, {0, 0}},
        // Jump sequences, h7d5 among them more than once.
        {{"review", B, "h7d5", "d5h7", "e6f6", "e7f7"}, "", B, {"h7d5", "d5h7", "e6f6", "e7f7"}, {2, 0, 0, 0}},
        {{"review", "--index", "4145", "f6e6", "e6f6"}, "", goal, {"f6e6", "e6f6"}, {2, 0}},
        {{"review", "--index", "4145"}, "", goal, {}, {}},
        {{"review", B}, "", B, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " < " + c.input);
        const TCliRun r = Run([&] {
            auto a = c.args;
            a.push_back("--json");
            return a;
        }(), c.input);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const auto j = nlohmann::json::parse(r.Out);
        ASSERT_EQ(j["moves"].size(), c.moves.size()) << r.Out;
        TBoard p = Squares(c.start);
        const int optimal = NearGoalDistance(p);
        int lost = 0;
        for (std::size_t k = 0; k < c.moves.size(); ++k) {
            const auto& m = j["moves"][k];
            EXPECT_EQ(m["move"], c.moves[k]);
            EXPECT_EQ(m["before"], NearGoalDistance(p));
            p = Moved(p, c.moves[k]);
            EXPECT_EQ(m["after"], NearGoalDistance(p));
            EXPECT_EQ(m["lost"], c.lost[k]) << c.moves[k];
            lost += c.lost[k];
        }
        EXPECT_EQ(j["made"], c.moves.size());
        EXPECT_EQ(j["optimal"], optimal);
        EXPECT_EQ(j["lost"], lost);
        EXPECT_EQ(j.size(), 4u) << r.Out;
    }
}

// The text gives the start, a row per move with its number, distances and verdict, then the totals.
TEST_F(ReviewCommand, PrintsEachMoveAndTheTotals) {
    const TCliRun r = Run({"review", B, "e6e5", "e5d6", "d6e6", "e6f6", "e7f7"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "start    e6 g6 h6 e7 g7 h7 f8 g8 h8, distance 2\n"
              "1. e6e5   2 ->  2  lost 1\n"
              "2. e5d6   2 ->  3  lost 2\n"
              "3. d6e6   3 ->  2  best\n"
              "4. e6f6   2 ->  1  best\n"
              "5. e7f7   1 ->  0  best\n"
              "made     5\n"
              "optimal  2\n"
              "lost     3\n"
              "the line reaches the goal corner\n");
    const TCliRun shortOf = Run({"review", B, "e6d6"});
    ASSERT_EQ(shortOf.Status, 0) << shortOf.Err;
    EXPECT_NE(shortOf.Out.find("1. e6d6   2 ->  3  lost 2\n"), std::string::npos) << shortOf.Out;
    EXPECT_NE(shortOf.Out.find("the line ends at distance 3, short of the goal corner\n"), std::string::npos)
        << shortOf.Out;
}

// A text that is no line, or a move that cannot be played where it stands, ends with status 2 and
// one line naming the move and its number; nothing is printed, and no database is needed for it.
TEST_F(ReviewCommand, RefusesWhatIsNoLegalLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string says;
    };
    const std::string start = "e6 g6 h6 e7 g7 h7 f8 g8 h8";
    const Case cases[] = {
        {{"review", B, "e6f6", "e6f7"}, "",
         "move 2, e6f7, is not legal in f6 g6 h6 e7 g7 h7 f8 g8 h8 (after move 1): there is no piece on e6"},
        {{"review", B, "g6h6"}, "", "move 1, g6h6, is not legal in " + start + " (the start): h6 is taken"},
        {{"review", B, "e6f6", "e7f7", "e6c6"}, "", "move 3, e6c6, is not legal in"},
        {{"review", B, "e7c7"}, "", "the piece on e7 has no step or jump sequence that ends on c7"},
        {{"review"}, start + "\ne6f6 f8f9\n", "move 2: \"f8f9\" is not a move: write each move as its start and end square together, as in e3f4"},
        {{"review", B, "e6f6", "e7f"}, "", "move 2: \"e7f\" is not a move"},
        {{"review", B, "12"}, "", "move 1: \"12\" is not a move"},
        {{"review", B}, "e6f6 1 0\n", "move 2: \"0\" is not a move"},
        {{"review", B, "e6f6\xc3\xa9"}, "", "move 1: \"e6f6\xc3\xa9\" is not a move"},
        {{"review", "--index", "4145", B}, "", "move 1: \"" + B + "\" is not a move"},
        {{"review"}, "", "no position given"},
        {{"review"}, "e6 g6 h6 e7 g7 h7 f8 g8 e6f6\n", "square e6 is given twice"},
        {{"review", "e6g6h6e7g7h7f8g8x8", "e6f6"}, "", "\"x8\" in \"e6g6h6e7g7h7f8g8x8\" is not a square"},
        // Moves without the start before them, as solve prints a line, or on the command line.
        {{"review"}, "e6f6 1\ne7f7 0\n", "the start is missing"},
        {{"review"}, "e6f6\n", "the start is missing"},
        {{"review", "e6f6", "e7f7"}, "", "the start is missing"},
        // solve's sentence for the goal corner stands for no moves only at the goal corner.
        {{"review", B}, "the position is the goal corner f6..h8: no move is needed\n",
         "standard input says the position is the goal corner, but the start " + start + " is not"},
        {{"review", "--index", std::to_string(PosToIndex(TwoMoveStart()))}, "the position is the goal corner f6..h8: no move is needed\n",
         "standard input says the position is the goal corner, but the start " + start + " is not"},
    };
    const std::filesystem::path missing = *dir_ / "missing.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " < " + c.input);
        for (const std::filesystem::path& db : {Db(), missing}) {
            const TCliRun r = Run(c.args, c.input, db);
            EXPECT_EQ(r.Status, 2);
            EXPECT_EQ(r.Out, "");
            EXPECT_EQ(r.Err.rfind("kvorlan-cli: ", 0), 0u) << r.Err;
            EXPECT_NE(r.Err.find(c.says), std::string::npos) << r.Err;
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        }
    }
}

// A line longer than a game is refused before it is judged, whether it comes on the command line
// or on standard input: more than 10,000 moves, or more than 1 MB of input. At the bound it is
// judged.
TEST_F(ReviewCommand, RefusesALinePastItsBound) {
    // e6f6 and back, over and over: every move legal.
    const auto shuttle = [](std::size_t moves) {
        std::vector<std::string> words;
        for (std::size_t k = 0; k < moves; ++k) words.push_back(k % 2 == 0 ? "e6f6" : "f6e6");
        return words;
    };
    const auto joined = [](const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& word : words) text += word + " ";
        return text;
    };
    std::vector<std::string> atBound = shuttle(10000);
    atBound.insert(atBound.begin(), {"review", B});
    const TCliRun ok = Run(atBound);
    EXPECT_EQ(ok.Status, 0) << ok.Err;
    EXPECT_NE(ok.Out.find("made     10000\n"), std::string::npos);

    std::vector<std::string> past = shuttle(10001);
    past.insert(past.begin(), {"review", B});
    const std::string megabyte(1 << 20, ' ');
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string says;
    };
    const Case cases[] = {
        {past, "", "10001 moves"},
        {{"review", B}, joined(shuttle(10001)), "10001 moves"},
        {{"review"}, B + "\n" + joined(shuttle(10001)), "10001 moves"},
        // Blanks alone past 1 MB: the size is what is refused, not what the text says.
        {{"review", B}, "e6f6" + megabyte, "more than 1 MB"},
        {{"review"}, B + megabyte, "more than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says + " " + std::to_string(c.args.size()) + " words, " + std::to_string(c.input.size()) + " bytes");
        const TCliRun r = Run(c.args, c.input);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.rfind("kvorlan-cli: ", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
}

// A bad word is quoted in its first 40 characters and an ellipsis, as the window quotes it, however
// long it is and wherever it stands.
TEST_F(ReviewCommand, QuotesALongBadWordShortened) {
    const std::string word(200000, 'x');
    const std::string shown = "\"" + std::string(40, 'x') + "\u2026\"";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string shown;
    };
    const Case cases[] = {
        {{"review", B, "e6f6", word}, "", shown},
        {{"review", B}, "e6f6 " + word, shown},
        {{"review"}, B + " " + word, shown},
        {{"review", word}, "", shown},
        {{"review", "e6g6h6e7g7h7f8g8" + word}, "", "\"e6g6h6e7g7h7f8g8" + std::string(24, 'x') + "\u2026\""},
    };
    for (const Case& c : cases) {
        const TCliRun r = Run(c.args, c.input);
        EXPECT_EQ(r.Status, 2);
        EXPECT_NE(r.Err.find(c.shown), std::string::npos) << r.Err.substr(0, 300);
        EXPECT_LT(r.Err.size(), 400u) << r.Err.substr(0, 300);
    }
}

// A missing database, or one whose distances contradict each other anywhere along the line, ends
// with status 1 and no verdict.
TEST_F(ReviewCommand, BadDatabaseExitsWithOne) {
    const TCliRun missing = Run({"review", B, "e6f6"}, "", *dir_ / "missing.dat");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Out, "");
    EXPECT_NE(missing.Err.find("kvorlan-cli build"), std::string::npos) << missing.Err;

    // The position after e6f6 at 0: the start still agrees with it, the position itself does not.
    const TBoard after = Moved(Squares(B), "e6f6");
    PatchFile(Db(), {{PosToIndex(after), 0}});
    const TCliRun damaged = Run({"review", B, "e6f6", "e7f7"});
    PatchFile(Db(), {{PosToIndex(after), NearGoalDistance(after)}});
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_EQ(damaged.Out, "");
    EXPECT_NE(damaged.Err.find("is damaged"), std::string::npos) << damaged.Err;
    EXPECT_EQ(Run({"review", B, "e6f6", "e7f7"}).Status, 0);
}

// solve's output read back by review: every move best, as many moves as the start's distance.
TEST_F(ReviewCommand, ReadsSolvesLineAsBestThroughout) {
    for (const std::string& start : {B, std::string("d6g6h6e7g7h7f8g8h8"), std::string("f6g6h6f7g7h7f8g8h8")}) {
        SCOPED_TRACE(start);
        const TCliRun solve = Run({"solve", start});
        ASSERT_EQ(solve.Status, 0) << solve.Err;
        const TCliRun review = Run({"review", start, "--json"}, solve.Out);
        ASSERT_EQ(review.Status, 0) << review.Err;
        const auto j = nlohmann::json::parse(review.Out);
        const int distance = NearGoalDistance(Squares(start));
        EXPECT_EQ(j["made"], distance);
        EXPECT_EQ(j["optimal"], distance);
        EXPECT_EQ(j["lost"], 0);
        for (const auto& m : j["moves"]) EXPECT_EQ(m["lost"], 0) << m.dump();
    }
}
