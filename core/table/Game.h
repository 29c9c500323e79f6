#pragma once
// The game the player plays on the board: the position shown, its advice, the judged line played
// to it with the hint's stage, play or edit mode, the piece picked in play mode, the advice hidden
// or shown, and the one building state in which a start-up or a
// build owns the board and every change is refused. Each of the player's acts returns what came of
// it as a value (a change, a position or move to show, or a refusal with its reason), which the
// window words and draws; nothing here knows of widgets.

#include "table/Advice.h"
#include "puzzle/Board.h"
#include "table/JudgedLine.h"
#include "puzzle/Line.h"
#include "puzzle/MoveGen.h"

namespace kvorlan {

// Why the game refused an act.
enum class TRefusal {
    None,
    Building,     // a start-up or a build owns the board
    NoPiece,      // no piece stands on the square a move starts from
    TargetTaken,  // the move's end square holds a piece
    Unreachable,  // the piece has no step and no jump sequence that ends there
    AtGoal,         // the pieces stand in the goal corner: there is no move to show
    NoHint,         // there is no judged advice of the board to take a hint from
    NoRow,          // the table lists no such row of the board's moves
    NotNinePieces,  // the act needs nine pieces on the board
    NoAdvice,       // the board's moves have no advice: no sound table speaks of it
    NoStep,         // the history holds no step that way
    NoPractice,     // no practice has started yet
    NoPracticePosition,  // the table holds no position at the distance asked for
};

// What came of one of the player's acts.
struct TActResult {
    enum class TKind {
        Unchanged,  // nothing changed, and nothing is to be said
        Changed,    // the mode, the piece picked or the advice's visibility changed
        Position,   // the act asks for Position to be shown: an edit of the board
        Move,       // the act plays Move, legal on the board, which leads to Position
        Refused,    // nothing changed, for Reason; Cell is the square it speaks of, if any
    };
    TKind Kind = TKind::Unchanged;
    TRefusal Reason = TRefusal::None;
    TMove Move{};
    TBoard Position{};
    int Cell = -1;

    static TActResult Refuse(TRefusal reason, int cell = -1, TMove move = {});
};

class TGame {
public:
    // The position shown; empty, with its off-board border, until one is set.
    const TBoard& Board() const { return board_; }
    // Shows `position`: the piece picked and a drag under way go, they spoke of the position before.
    void SetBoard(const TBoard& position);

    // True while a start-up or a build owns the board: every act is refused.
    bool Building() const { return building_; }
    void SetBuilding(bool building) { building_ = building; }

    // Play mode: presses play moves (a press on a piece and one on its target, or a drag) instead
    // of editing the board.
    bool PlayMode() const { return playMode_; }
    TActResult SetPlayMode(bool play);
    // The piece picked in play mode, waiting for its target; -1 when none.
    int Picked() const { return picked_; }

    // True while the advice (table, marks, outline) is hidden.
    bool AdviceHidden() const { return adviceHidden_; }
    TActResult SetAdviceHidden(bool hidden);

    // A press on `cell` (-1 off the board); `mouse` when a release will follow, which may end a
    // drag. In edit mode it asks for the board with that square toggled; in play mode it picks a
    // piece, puts the picked one back, or plays the picked piece to the square.
    TActResult Press(int cell, bool mouse);
    // The release of the mouse button on `cell` (-1 off the board), after a press.
    TActResult Release(int cell);
    // Plays `move` on the board when it is legal there; else refuses, saying why.
    TActResult Play(const TMove& move) const;
    // Asks for `position` to be shown: refused while building, unchanged when it is on show.
    TActResult Edit(const TBoard& position) const;

    // The last advice: the rows the table shows (after a board without nine pieces, those of the
    // position before) and, while it is the board's, the marks.
    const TAdvice& Advice() const { return advice_; }
    // True once the table shows the advice's rows rather than a build's levels.
    bool TableHoldsAdvice() const { return tableHoldsAdvice_; }
    // Takes `advice` as the table's rows.
    void SetAdvice(const TAdvice& advice);
    // The table shows a build's levels until the next advice.
    void ShowLevels() { tableHoldsAdvice_ = false; }
    // True while the advice's rows are the board's moves.
    bool TableAdvisesBoard() const { return advice_.NinePieces && advice_.Position == board_; }
    // Plays the move of row `row` of the advice, while the advice is the board's.
    TActResult PlayRow(int row) const;
    // Plays the advice's first row, the best move; at the goal corner, without nine pieces or
    // without the board's advice it says why not.
    TActResult PlayBest() const;

    // The line played since the position was last set by other means than a move, with every
    // move's verdict.
    const TJudgedLine& Line() const { return line_; }
    void SetLine(const TJudgedLine& line) { line_ = line; }
    // The line after the board changed from `before` (at `distanceBefore`, judged or not) to the
    // board shown, `judged` telling whether its distance comes from a sound table: `move` extends
    // the line when both are judged, else a new line starts at the board.
    void FollowLine(const TBoard& before, int distanceBefore, bool judgedBefore, const TMove* move, bool judged);

    // The hint: the first one shows the best move's piece, the next its target too; each that
    // shows something new counts. `judged` tells whether the advice comes from a sound table.
    TActResult Hint(bool judged);
    // The squares the hint has shown, -1 for none.
    int HintFrom() const;
    int HintTo() const;

private:
    TActResult PlayPress(int cell, bool mouse);

    TBoard board_ = EmptyBoard;
    TAdvice advice_;
    bool tableHoldsAdvice_ = false;
    TJudgedLine line_;
    bool building_ = false;
    bool playMode_ = false;
    bool adviceHidden_ = false;
    int picked_ = -1;
    bool dragging_ = false;         // the mouse button is down on the picked piece
    bool unpickOnRelease_ = false;  // the press was on the piece already picked: a click puts it back
};

}  // namespace kvorlan
