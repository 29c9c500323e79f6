// A journal as JSON: the export read back equal, an import that merges without duplicates, and
// texts that are refused with the fault named. Moves are judged by the near-goal table.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "journal/Journal.h"
#include "journal/JournalJson.h"
#include "NearGoal.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/PositionText.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

constexpr std::int64_t T0 = 1'800'000'000'000;

// The goal corner with f6 on e6 and f7 on e7, two moves from it: e6f6 then e7f7.
const char* const B = "e6 g6 h6 e7 g7 h7 f8 g8 h8";

TBoard Board(const std::string& squares) { return ParsePositionText(squares).Board; }

std::unique_ptr<TJournal> Open(const std::filesystem::path& path) {
    TJournalOpen opened = OpenJournal(path);
    EXPECT_EQ(opened.Error.Fault, TJournalFault::None);
    return std::move(opened.Journal);
}

// An export with the games and exercise given.
std::string Export(const std::string& games, const std::string& exercises = "[]") {
    return R"({"format": "kvorlan-journal", "version": 1, "games": )" + games + R"(, "exercises": )" + exercises + "}";
}

std::string Game(const std::string& events, std::int64_t started = T0, const std::string& start = B) {
    return R"({"start": ")" + start + R"(", "origin": "practice", "started": )" + std::to_string(started) +
           R"(, "ended": null, "events": )" + events + "}";
}

std::string Event(const std::string& kind, const std::string& move, std::int64_t at) {
    return R"({"kind": ")" + kind + R"(", "move": ")" + move + R"(", "at": )" + std::to_string(at) + "}";
}

class JournalExport : public ::testing::Test {
protected:
    TScratchDir dir_;
    TNearGoalSource table_;
};

TEST_F(JournalExport, AnImportIsJudgedFromTheTable) {
    int loseAfter = 0;
    const std::string lose = NearGoalLosingMove(Board(B), &loseAfter);
    ASSERT_FALSE(lose.empty());
    const std::string text = Export("[" +
                                    Game("[" + Event("move", lose, T0 + 1) + "," + Event("take-back", lose, T0 + 2) +
                                         "," + Event("hint", "e6f6", T0 + 3) + "," + Event("move", "e6f6", T0 + 4) +
                                         "," + Event("shown", "e7f7", T0 + 5) + "]") +
                                    "]");
    const TImportRead read = ReadJournalJson(text, table_);
    ASSERT_TRUE(read.Ok()) << read.Error.Where;
    ASSERT_EQ(read.Dump.Games.size(), 1u);
    const TJournalGame& game = read.Dump.Games[0];
    EXPECT_EQ(game.Start, PosToIndex(Board(B)));
    EXPECT_EQ(game.Optimal, 2);
    EXPECT_TRUE(game.Solved);
    ASSERT_EQ(game.Events.size(), 5u);
    const TBoard afterFirst = Board("f6 g6 h6 e7 g7 h7 f8 g8 h8");
    EXPECT_EQ(game.Events[0].Before, 2);
    EXPECT_EQ(game.Events[0].After, loseAfter);
    EXPECT_GE(loseAfter, 2);
    EXPECT_EQ(game.Events[1].Position, PosToIndex(Board(B)));  // back where the undone move began
    EXPECT_EQ(game.Events[3].Before, 2);
    EXPECT_EQ(game.Events[3].After, 1);
    EXPECT_EQ(game.Events[4].Position, PosToIndex(afterFirst));
    EXPECT_EQ(game.Events[4].After, 0);
    const TGameSummary s = Summarise(game);
    EXPECT_EQ(s.Made, 2);
    EXPECT_EQ(s.Lost, 0);
}

TEST_F(JournalExport, ExportAndImportRoundTripAndAnImportNeverDuplicates) {
    const std::string lose = NearGoalLosingMove(Board(B));
    auto a = Open(dir_ / "a.sqlite");
    ASSERT_TRUE(a);
    const TImportRead two = ReadJournalJson(
        Export("[" + Game("[" + Event("move", lose, T0 + 1) + "]", T0) + "," +
               Game("[" + Event("move", "e6f6", T0 + 11) + "," + Event("move", "e7f7", T0 + 12) + "]", T0 + 10) + "]"),
        table_);
    ASSERT_TRUE(two.Ok());
    EXPECT_EQ(a->Import(two.Dump).GamesAdded, 2);
    ASSERT_EQ(a->Exercises().size(), 1u);
    a->AnswerExercise(a->Exercises()[0].Position, {{ParseSquare("e6"), ParseSquare("f6")}, 2, 1, T0 + 20});
    const std::string exported = JournalJson(a->Export());

    // Into an empty journal: the same export comes out.
    auto b = Open(dir_ / "b.sqlite");
    ASSERT_TRUE(b);
    const TImportRead read = ReadJournalJson(exported, table_);
    ASSERT_TRUE(read.Ok()) << read.Error.Where;
    const TImportCount first = b->Import(read.Dump);
    EXPECT_EQ(first.GamesAdded, 2);
    EXPECT_EQ(first.AnswersAdded, 1);
    EXPECT_EQ(JournalJson(b->Export()), exported);
    // Again: nothing new.
    const TImportCount again = b->Import(read.Dump);
    EXPECT_EQ(again.GamesAdded, 0);
    EXPECT_EQ(again.GamesKnown, 2);
    EXPECT_EQ(again.AnswersAdded, 0);
    EXPECT_EQ(JournalJson(b->Export()), exported);

    // A game with the same start and start time but other moves is another game.
    const TImportRead other = ReadJournalJson(Export("[" + Game("[" + Event("move", "e6f6", T0 + 1) + "]", T0) + "]"),
                                              table_);
    ASSERT_TRUE(other.Ok());
    EXPECT_EQ(b->Import(other.Dump).GamesAdded, 1);
    EXPECT_EQ(b->Games().size(), 3u);
    // The exported JSON's figures are the table's.
    const nlohmann::json j = nlohmann::json::parse(exported);
    EXPECT_EQ(j["games"][1]["moves"], nlohmann::json({"e6f6", "e7f7"}));
    EXPECT_EQ(j["games"][1]["made"], 2);
    EXPECT_EQ(j["games"][1]["optimal"], 2);
    EXPECT_EQ(j["games"][1]["lost"], 0);
    EXPECT_EQ(j["games"][1]["solved"], true);
    EXPECT_EQ(j["exercises"][0]["box"], 2);
}

TEST_F(JournalExport, BadTextsAreRefusedWithTheirFault) {
    struct TCase {
        const char* Name;
        std::string Text;
        TImportFault Fault;
        std::string Where;
    };
    const std::string e6f6 = Event("move", "e6f6", T0 + 1);
    const std::vector<TCase> cases = {
        {"not JSON", "games: none", TImportFault::NotJson, ""},
        {"cut short", Export("[" + Game("[" + e6f6 + "]")).substr(0, 60), TImportFault::NotJson, ""},
        {"another format", R"({"format": "notes", "version": 1})", TImportFault::NotAnExport, ""},
        {"a list", "[1, 2]", TImportFault::NotAnExport, ""},
        {"version 2", R"({"format": "kvorlan-journal", "version": 2, "games": []})", TImportFault::WrongVersion,
         "/version"},
        {"no version", R"({"format": "kvorlan-journal", "games": []})", TImportFault::WrongVersion, "/version"},
        {"no games", R"({"format": "kvorlan-journal", "version": 1})", TImportFault::BadValue, "/games"},
        {"an illegal move", Export("[" + Game("[" + e6f6 + "," + Event("move", "e6f6", T0 + 2) + "]") + "]"),
         TImportFault::IllegalMove, "/games/0/events/1/move"},
        {"a take-back of nothing", Export("[" + Game("[" + Event("take-back", "e6f6", T0 + 1) + "]") + "]"),
         TImportFault::IllegalMove, "/games/0/events/0/move"},
        {"eight pieces", Export("[" + Game("[]", T0, "e6 g6 h6 e7 g7 h7 f8 g8") + "]"), TImportFault::BadPosition,
         "/games/0/start"},
        {"no move text", Export("[" + Game("[" + Event("move", "e6", T0) + "]") + "]"), TImportFault::BadValue,
         "/games/0/events/0/move"},
        {"an unknown kind", Export("[" + Game("[" + Event("jump", "e6f6", T0) + "]") + "]"), TImportFault::BadValue,
         "/games/0/events/0/kind"},
        {"a negative time", Export("[" + Game("[]", -5) + "]"), TImportFault::BadValue, "/games/0/started"},
        {"box 6",
         Export("[]", std::string(R"([{"position": ")") + B +
                          R"(", "box": 6, "due": 1, "updated": 1, "answers": []}])"),
         TImportFault::BadValue, "/exercises/0/box"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TImportRead read = ReadJournalJson(c.Text, table_);
        EXPECT_EQ(read.Error.Fault, c.Fault);
        EXPECT_EQ(read.Error.Where, c.Where);
        EXPECT_TRUE(read.Dump.Games.empty());
    }
    EXPECT_EQ(ReadJournalJson(R"({"format": "kvorlan-journal", "version": 7})", table_).Error.Version, 7);
}

}  // namespace
