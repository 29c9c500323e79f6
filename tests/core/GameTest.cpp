// The player's game without a window: edits and moves asked for by presses and releases, the piece
// picked and put back, drags, the mode and the advice's visibility, the line and its hints on the
// table of the positions nearest the goal, and every act refused while building. The positions
// after a move are written out by hand, the distances read from the reference builder's table.

#include <gtest/gtest.h>

#include "table/Game.h"
#include "NearGoal.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

using TKind = TActResult::TKind;

int Sq(std::string_view name) { return ParseSquare(name); }

// The lower left corner: three rows of three pieces from c3 to e5.
TBoard Corner() { return BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}); }

TGame PlayingAt(const TBoard& board) {
    TGame game;
    game.SetBoard(board);
    EXPECT_EQ(game.SetPlayMode(true).Kind, TKind::Changed);
    return game;
}

}  // namespace

TEST(Game, EditModePressesAskForTheBoardWithTheSquareToggled) {
    TGame game;
    game.SetBoard(Corner());
    const TActResult added = game.Press(Sq("h8"), true);
    ASSERT_EQ(added.Kind, TKind::Position);
    EXPECT_EQ(added.Position, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5", "h8"}));
    const TActResult removed = game.Press(Sq("c3"), false);
    ASSERT_EQ(removed.Kind, TKind::Position);
    EXPECT_EQ(removed.Position, BoardFromSquares({"d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));
    // The game asks; the board changes only once the position is shown.
    EXPECT_EQ(game.Board(), Corner());
    EXPECT_EQ(game.Press(-1, true).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Release(Sq("h8")).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Edit(Corner()).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Picked(), -1);
}

TEST(Game, APiecePickedThenItsTargetPlaysTheMove) {
    TGame game = PlayingAt(Corner());
    EXPECT_EQ(game.Press(Sq("e5"), false).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), Sq("e5"));
    // Another piece pressed is picked instead.
    EXPECT_EQ(game.Press(Sq("e4"), false).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), Sq("e4"));
    // e4 jumps over e5 to e6.
    const TActResult jump = game.Press(Sq("e6"), false);
    ASSERT_EQ(jump.Kind, TKind::Move);
    EXPECT_EQ(jump.Move, (TMove{Sq("e4"), Sq("e6")}));
    EXPECT_EQ(jump.Position, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e6", "c5", "d5", "e5"}));
    game.SetBoard(jump.Position);
    EXPECT_EQ(game.Picked(), -1);
    // A step: e5 to f6.
    game.Press(Sq("e5"), false);
    const TActResult step = game.Press(Sq("f6"), false);
    ASSERT_EQ(step.Kind, TKind::Move);
    EXPECT_EQ(step.Position, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e6", "c5", "d5", "f6"}));
}

TEST(Game, PressesThatPlayNothingAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::vector<std::string_view> presses;  // all but the last make their own result
        TRefusal reason;
        const char* cell;
    };
    const Case cases[] = {
        {"an empty square with nothing picked", {"h8"}, TRefusal::NoPiece, "h8"},
        {"a target the piece cannot reach", {"c3", "h8"}, TRefusal::Unreachable, "h8"},
        {"a step of two squares", {"e5", "e7"}, TRefusal::Unreachable, "e7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGame game = PlayingAt(Corner());
        for (std::size_t k = 0; k + 1 < c.presses.size(); ++k) game.Press(Sq(c.presses[k]), false);
        const TActResult result = game.Press(Sq(c.presses.back()), false);
        EXPECT_EQ(result.Kind, TKind::Refused);
        EXPECT_EQ(result.Reason, c.reason);
        EXPECT_EQ(result.Cell, Sq(c.cell));
        EXPECT_EQ(game.Board(), Corner());
    }
}

TEST(Game, MovesGivenWholeAreJudgedLegalOrNot) {
    const TGame game = PlayingAt(Corner());
    const TActResult noPiece = game.Play({Sq("f6"), Sq("f7")});
    EXPECT_EQ(noPiece.Reason, TRefusal::NoPiece);
    EXPECT_EQ(noPiece.Cell, Sq("f6"));
    const TActResult taken = game.Play({Sq("c3"), Sq("d4")});
    EXPECT_EQ(taken.Reason, TRefusal::TargetTaken);
    EXPECT_EQ(taken.Cell, Sq("d4"));
    const TActResult legal = game.Play({Sq("c5"), Sq("c6")});
    ASSERT_EQ(legal.Kind, TKind::Move);
    EXPECT_EQ(legal.Position, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c6", "d5", "e5"}));
}

TEST(Game, ADragPlaysOnReleaseAndAClickOnThePickedPiecePutsItBack) {
    TGame game = PlayingAt(Corner());
    game.Press(Sq("e5"), true);
    const TActResult dropped = game.Release(Sq("f5"));
    ASSERT_EQ(dropped.Kind, TKind::Move);
    EXPECT_EQ(dropped.Move, (TMove{Sq("e5"), Sq("f5")}));

    // Let go where it was pressed, the piece stays picked for a target pressed next.
    game = PlayingAt(Corner());
    game.Press(Sq("e5"), true);
    EXPECT_EQ(game.Release(Sq("e5")).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Picked(), Sq("e5"));
    // Pressed again with the mouse, it goes back only once the button is let go on it.
    EXPECT_EQ(game.Press(Sq("e5"), true).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Picked(), Sq("e5"));
    EXPECT_EQ(game.Release(Sq("e5")).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), -1);
    // By key it goes back at once; a press off the board drops the pick too.
    game.Press(Sq("d5"), false);
    EXPECT_EQ(game.Press(Sq("d5"), false).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), -1);
    game.Press(Sq("d5"), false);
    EXPECT_EQ(game.Press(-1, true).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), -1);
}

TEST(Game, TheModeAndTheAdvicesVisibilityChangeOnce) {
    TGame game;
    game.SetBoard(Corner());
    EXPECT_EQ(game.SetPlayMode(false).Kind, TKind::Unchanged);
    EXPECT_EQ(game.SetPlayMode(true).Kind, TKind::Changed);
    game.Press(Sq("e5"), false);
    // Leaving play mode drops the pick.
    EXPECT_EQ(game.SetPlayMode(false).Kind, TKind::Changed);
    EXPECT_EQ(game.Picked(), -1);
    EXPECT_EQ(game.SetAdviceHidden(true).Kind, TKind::Changed);
    EXPECT_TRUE(game.AdviceHidden());
    EXPECT_EQ(game.SetAdviceHidden(true).Kind, TKind::Unchanged);
    EXPECT_EQ(game.SetAdviceHidden(false).Kind, TKind::Changed);
}

TEST(Game, WhileBuildingEveryActIsRefused) {
    TGame game = PlayingAt(Corner());
    game.Press(Sq("e5"), true);
    game.SetBuilding(true);
    const TActResult acts[] = {
        game.Press(Sq("f6"), true), game.Press(Sq("d5"), false), game.Play({Sq("e5"), Sq("f6")}), game.Edit(EmptyBoard),
        game.SetPlayMode(false),    game.SetAdviceHidden(true),
    };
    for (const TActResult& act : acts) {
        EXPECT_EQ(act.Kind, TKind::Refused);
        EXPECT_EQ(act.Reason, TRefusal::Building);
    }
    EXPECT_EQ(game.Release(Sq("f6")).Kind, TKind::Unchanged);
    EXPECT_EQ(game.Board(), Corner());
    EXPECT_TRUE(game.PlayMode());
    EXPECT_FALSE(game.AdviceHidden());
    EXPECT_EQ(game.Picked(), Sq("e5"));
    // Once the build is over the game takes acts again.
    game.SetBuilding(false);
    EXPECT_EQ(game.Press(Sq("f6"), false).Kind, TKind::Move);
}

namespace {

// The goal corner with its f6 piece on e5: one step, e5 to f6, from the goal.
TBoard OneFromGoal() {
    TBoard board = GoalBoard();
    board[Sq("f6")] = Empty;
    board[Sq("e5")] = Piece;
    return board;
}

// `game` showing `position` with its advice from the table, as the window shows a position set by
// other means than a move: a judged line starts there.
void ShowJudged(TGame& game, const TBoard& position) {
    game.SetBoard(position);
    game.SetAdvice(Advise(position, TNearGoalSource()));
    game.FollowLine(position, -1, false, nullptr, true);
}

// `game` after `result`, a move, with the board's advice from the table.
void ShowMoved(TGame& game, const TActResult& result) {
    const TBoard before = game.Board();
    const int distanceBefore = game.Advice().Distance;
    game.SetBoard(result.Position);
    game.SetAdvice(Advise(result.Position, TNearGoalSource()));
    game.FollowLine(before, distanceBefore, true, &result.Move, true);
}

}  // namespace

TEST(Game, HintsShowTheBestMovesPieceThenItsTargetEachCountedOnce) {
    const TBoard start = OneFromGoal();
    ASSERT_EQ(NearGoalDistance(start), 1);
    TGame game = PlayingAt(start);
    ShowJudged(game, start);
    // Without a sound table no hint is taken from the advice.
    const TActResult unjudged = game.Hint(false);
    EXPECT_EQ(unjudged.Reason, TRefusal::NoHint);
    EXPECT_EQ(game.Line().Hints, 0);

    EXPECT_EQ(game.Hint(true).Kind, TKind::Changed);
    EXPECT_EQ(game.HintFrom(), Sq("e5"));
    EXPECT_EQ(game.HintTo(), -1);
    EXPECT_EQ(game.Hint(true).Kind, TKind::Changed);
    EXPECT_EQ(game.HintTo(), Sq("f6"));
    game.Hint(true);
    EXPECT_EQ(game.Line().Hints, 2);

    // The move played: the hint is spent, the goal reached, where there is nothing to hint.
    game.Press(Sq("e5"), false);
    const TActResult move = game.Press(Sq("f6"), false);
    ASSERT_EQ(move.Kind, TKind::Move);
    ShowMoved(game, move);
    EXPECT_EQ(game.Line().Made(), 1);
    EXPECT_EQ(game.Line().Distance(), 0);
    EXPECT_EQ(game.HintFrom(), -1);
    EXPECT_EQ(game.Hint(true).Reason, TRefusal::AtGoal);
    EXPECT_EQ(game.Line().Hints, 2);
}

TEST(Game, EachMovePlayedIsJudgedAndAnEditStartsANewLine) {
    const TBoard start = OneFromGoal();
    TGame game = PlayingAt(start);
    ShowJudged(game, start);
    // e5 to d6 goes away from the goal: from 1 to the distance the table gives, a loss of two.
    const TActResult away = game.Play({Sq("e5"), Sq("d6")});
    ASSERT_EQ(away.Kind, TKind::Move);
    ASSERT_EQ(NearGoalDistance(away.Position), 2);
    ShowMoved(game, away);
    ASSERT_EQ(game.Line().Made(), 1);
    EXPECT_EQ(game.Line().At(0).Before, 1);
    EXPECT_EQ(game.Line().At(0).After, 2);
    EXPECT_EQ(game.Line().At(0).Lost, 2);
    EXPECT_EQ(game.Line().Start, start);
    // A position set by other means starts a line of its own there.
    ShowJudged(game, GoalBoard());
    EXPECT_EQ(game.Line().Made(), 0);
    EXPECT_EQ(game.Line().Start, GoalBoard());
    EXPECT_EQ(game.Line().StartDistance, 0);
}

TEST(Game, TheBestMoveAndTheTablesRowsPlayTheAdvice) {
    const TBoard start = OneFromGoal();
    TGame game;
    // Before the board has advice nothing is played from the table.
    game.SetBoard(start);
    EXPECT_EQ(game.PlayBest().Reason, TRefusal::NoAdvice);
    EXPECT_EQ(game.PlayRow(0).Reason, TRefusal::NoRow);
    ShowJudged(game, start);
    // The best move reaches the goal; the table's rows hold every move, and none past them.
    const TActResult best = game.PlayBest();
    ASSERT_EQ(best.Kind, TKind::Move);
    EXPECT_EQ(best.Move, (TMove{Sq("e5"), Sq("f6")}));
    EXPECT_EQ(best.Position, GoalBoard());
    const int rows = static_cast<int>(game.Advice().Rows.size());
    ASSERT_GT(rows, 1);
    const TActResult last = game.PlayRow(rows - 1);
    ASSERT_EQ(last.Kind, TKind::Move);
    EXPECT_EQ(NearGoalDistance(last.Position), game.Advice().Rows.back().Score - 1);
    EXPECT_EQ(game.PlayRow(rows).Reason, TRefusal::NoRow);
    EXPECT_EQ(game.PlayRow(-1).Reason, TRefusal::NoRow);

    ShowJudged(game, GoalBoard());
    EXPECT_EQ(game.PlayBest().Reason, TRefusal::AtGoal);
    TBoard eight = GoalBoard();
    eight[Sq("h8")] = Empty;
    game.SetBoard(eight);
    EXPECT_EQ(game.PlayBest().Reason, TRefusal::NotNinePieces);
    game.SetBuilding(true);
    EXPECT_EQ(game.PlayBest().Reason, TRefusal::Building);
    EXPECT_EQ(game.PlayRow(0).Reason, TRefusal::Building);
}
