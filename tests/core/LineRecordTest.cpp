// The record of a played line near the goal corner, judged from the reference builder's table:
// each move's distances and verdict, who made it, moves taken back, hints counted once for each
// new thing shown, and the summary. Every distance the record holds is checked against the
// reference table; the expected counts are written out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "table/LineRecord.h"
#include "DistanceFixtures.h"
#include "NearGoal.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The goal corner with f6 on e6 and f7 on e7: distance 2.
const TBoard B = TwoMoveStart();

TMove M(const char* text) { return MoveFromText(text); }

// Every recorded move's distances and verdict against the reference table.
void ExpectJudgedByTheTable(const TLineRecord& record) {
    for (const TRecordedMove& m : record.Moves()) {
        SCOPED_TRACE(m.Move.Text());
        EXPECT_EQ(m.After, Moved(m.Before, m.Move));
        EXPECT_EQ(m.DistanceBefore, NearGoalDistance(m.Before));
        EXPECT_EQ(m.DistanceAfter, NearGoalDistance(m.After));
        EXPECT_EQ(m.Lost, NearGoalDistance(m.After) - NearGoalDistance(m.Before) + 1);
        // The best move named leads one nearer, or out of the goal corner to distance 1.
        EXPECT_EQ(NearGoalDistance(Moved(m.Before, m.Best)), m.DistanceBefore == 0 ? 1 : m.DistanceBefore - 1);
    }
}

}  // namespace

TEST(LineRecord, CountsWhatWasShownTakenBackAndHinted) {
    struct Step {
        enum { Player, Advice, Back, Hint1, Hint2 } kind;
        const char* move = "";
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool adviceOnShow;
        TLineSummary expected;
    };
    using S = Step;
    const Case cases[] = {
        {"best play, unaided",
         {{S::Player, "e6f6"}, {S::Player, "e7f7"}},
         false,
         {.Made = 2, .Optimum = 2, .LostMoves = {}, .Reached = true, .Unaided = true}},
        {"a move made by the advice",
         {{S::Advice, "e6f6"}, {S::Player, "e7f7"}},
         false,
         {.Made = 2, .Optimum = 2, .LostMoves = {}, .Shown = 1, .Reached = true}},
        {"moves made with the advice on show",
         {{S::Player, "e6f6"}, {S::Player, "e7f7"}},
         true,
         {.Made = 2, .Optimum = 2, .LostMoves = {}, .Reached = true}},
        {"a loss of two taken back",
         {{S::Player, "e6d6"}, {S::Back}, {S::Player, "e6f6"}, {S::Player, "e7f7"}},
         false,
         {.Made = 2,
          .Optimum = 2,
          .LostMoves = {},
          .TakenBack = 1,
          .TakenBackLost = 2,
          .Reached = true,
          .Unaided = true}},
        {"a shown move taken back still counts as shown",
         {{S::Advice, "e6f6"}, {S::Back}, {S::Player, "e6f6"}, {S::Player, "e7f7"}},
         false,
         {.Made = 2, .Optimum = 2, .LostMoves = {}, .TakenBack = 1, .Shown = 1, .Reached = true}},
        {"losses kept by number",
         {{S::Player, "e6e5"}, {S::Player, "e5d6"}, {S::Player, "d6e6"}, {S::Player, "e6f6"}, {S::Player, "e7f7"}},
         false,
         {.Made = 5, .Optimum = 2, .Lost = 3, .LostMoves = {1, 2}, .Reached = true, .Unaided = true}},
        // The piece, then the target: two new things; pressed again, nothing new.
        {"hints counted once for each new thing",
         {{S::Hint1}, {S::Hint1}, {S::Hint2}, {S::Hint2}},
         false,
         {.Optimum = 2, .LostMoves = {}, .Hints = 2}},
        {"a hint seen again after a step back counts nothing",
         {{S::Hint2}, {S::Player, "e6e5"}, {S::Hint1}, {S::Back}, {S::Hint2}, {S::Player, "e6f6"}},
         false,
         {.Made = 1, .Optimum = 2, .LostMoves = {}, .TakenBack = 1, .TakenBackLost = 1, .Hints = 3}},
        {"out of the goal corner again",
         {{S::Player, "e6f6"}, {S::Player, "e7f7"}, {S::Player, "f7e7"}},
         false,
         {.Made = 3, .Optimum = 2, .Lost = 2, .LostMoves = {3}, .Unaided = true}},
    };
    const TNearGoalSource base;
    ASSERT_EQ(NearGoalDistance(B), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLineRecord record(B, base);
        ASSERT_TRUE(record.Judged());
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case S::Player: ASSERT_TRUE(record.Play(M(s.move), TMoveMaker::Player, c.adviceOnShow)); break;
                case S::Advice: ASSERT_TRUE(record.Play(M(s.move), TMoveMaker::Advice, c.adviceOnShow)); break;
                case S::Back: ASSERT_TRUE(record.TakeBack()); break;
                case S::Hint1: record.Hint(1); break;
                case S::Hint2: record.Hint(2); break;
            }
        }
        ExpectJudgedByTheTable(record);
        const TLineSummary got = record.Summary();
        EXPECT_EQ(got.Made, c.expected.Made);
        EXPECT_EQ(got.Optimum, c.expected.Optimum);
        EXPECT_EQ(got.Lost, c.expected.Lost);
        EXPECT_EQ(got.LostMoves, c.expected.LostMoves);
        EXPECT_EQ(got.TakenBack, c.expected.TakenBack);
        EXPECT_EQ(got.TakenBackLost, c.expected.TakenBackLost);
        EXPECT_EQ(got.Hints, c.expected.Hints);
        EXPECT_EQ(got.Shown, c.expected.Shown);
        EXPECT_EQ(got.Reached, c.expected.Reached);
        EXPECT_EQ(got.Unaided, c.expected.Unaided);
    }
}

TEST(LineRecord, KeepsTakenBackMovesAndRefusesWhatIsNoMove) {
    const TNearGoalSource base;
    TLineRecord record(B, base);
    EXPECT_FALSE(record.TakeBack());
    // No piece on c3; e6 cannot reach h8.
    EXPECT_FALSE(record.Play(M("c3c4"), TMoveMaker::Player, false));
    EXPECT_FALSE(record.Play(M("e6h8"), TMoveMaker::Player, false));
    EXPECT_TRUE(record.Moves().empty());

    ASSERT_TRUE(record.Play(M("e6d6"), TMoveMaker::Player, false));
    ASSERT_TRUE(record.TakeBack());
    EXPECT_EQ(record.End(), B);
    ASSERT_TRUE(record.Play(M("e6f6"), TMoveMaker::Player, false));
    ASSERT_EQ(record.Moves().size(), 2u);
    EXPECT_TRUE(record.Moves()[0].TakenBack);
    EXPECT_EQ(record.Moves()[0].Move, M("e6d6"));
    EXPECT_FALSE(record.Moves()[1].TakenBack);
    EXPECT_EQ(record.End(), Moved(B, M("e6f6")));

    // Nine pieces are needed for a judged record.
    const TLineRecord eight(BoardFromSquares({"g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"}), base);
    EXPECT_FALSE(eight.Judged());
}

// Given the advice already read where the move is made, the record takes it instead of reading the
// table again, and records the same move; advice of another position is passed over, and a move
// that is none there is still refused.
TEST(LineRecord, TakesTheAdviceGivenAtItsEnd) {
    const TNearGoalSource base;
    TLineRecord read(B, base), given(B, base);
    const char* moves[] = {"e6d6", "d6e6", "e6f6", "e7f7"};
    for (const char* text : moves) {
        SCOPED_TRACE(text);
        const auto list = std::make_unique<TSuccessorList>();
        const TAdvice here = Advise(given.End(), base, *list);
        ASSERT_TRUE(read.Play(M(text), TMoveMaker::Player, false));
        ASSERT_TRUE(given.Play(M(text), TMoveMaker::Player, false, &here));
    }
    ASSERT_EQ(given.Moves().size(), read.Moves().size());
    for (std::size_t k = 0; k < read.Moves().size(); ++k) {
        const TRecordedMove &a = read.Moves()[k], &b = given.Moves()[k];
        EXPECT_TRUE(a.Move == b.Move && a.Before == b.Before && a.After == b.After && a.Best == b.Best);
        EXPECT_EQ(std::tuple(a.DistanceBefore, a.DistanceAfter, a.Lost), std::tuple(b.DistanceBefore, b.DistanceAfter, b.Lost));
    }
    ExpectJudgedByTheTable(given);
    EXPECT_EQ(given.End(), GoalBoard());

    // The advice of the start, given where the line stands elsewhere: read again from the table.
    TLineRecord other(B, base);
    const auto list = std::make_unique<TSuccessorList>();
    const TAdvice atStart = Advise(B, base, *list);
    ASSERT_TRUE(other.Play(M("e6f6"), TMoveMaker::Player, false, &atStart));
    ASSERT_TRUE(other.Play(M("e7f7"), TMoveMaker::Player, false, &atStart));
    ExpectJudgedByTheTable(other);
    EXPECT_FALSE(other.Play(M("c3c4"), TMoveMaker::Player, false, &atStart));
}
