/*
 * Turns presses, releases, hints and row choices into result values, while the board itself
 * changes only through SetBoard. Acts that yield a position or a move leave the board alone; the
 * caller is expected to show the returned position, and then give the new advice and extend the
 * line. Mode, pick, drag and hint state do change in place. Advice counts as the board's only
 * while its stored position equals the board, so advice left from an earlier position stays
 * readable but can't be played or hinted.
 */
#include "table/Game.h"

#include <memory>

#include "table/Review.h"

namespace kvorlan {

namespace {

TActResult Changed() { return {TActResult::TKind::Changed}; }

}  // namespace

TActResult TActResult::Refuse(TRefusal reason, int cell, TMove move) {
    TActResult result{TKind::Refused, reason};
    result.Cell = cell;
    result.Move = move;
    return result;
}

void TGame::SetBoard(const TBoard& position) {
    board_ = position;
    picked_ = -1;
    dragging_ = unpickOnRelease_ = false;
}

// Asking for the mode already set returns Unchanged and keeps the pick; a real switch drops the
// pick and any drag, which have no meaning in edit mode.
TActResult TGame::SetPlayMode(bool play) {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (play == playMode_) return {};
    playMode_ = play;
    picked_ = -1;
    dragging_ = unpickOnRelease_ = false;
    return Changed();
}

TActResult TGame::SetAdviceHidden(bool hidden) {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (hidden == adviceHidden_) return {};
    adviceHidden_ = hidden;
    return Changed();
}

TActResult TGame::Edit(const TBoard& position) const {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (position == board_) return {};
    TActResult result{TActResult::TKind::Position};
    result.Position = position;
    return result;
}

// The edit toggles a copy, so the board stays as it was until the caller shows the result. In play
// mode a cell of -1 must still reach PlayPress, where it clears the pick.
TActResult TGame::Press(int cell, bool mouse) {
    if (building_) return TActResult::Refuse(TRefusal::Building, cell);
    if (playMode_) return PlayPress(cell, mouse);
    if (cell < 0) return {};
    TBoard next = board_;
    ToggleCell(next, cell);
    return Edit(next);
}

TActResult TGame::PlayPress(int cell, bool mouse) {
    unpickOnRelease_ = false;
    if (cell < 0) {
        picked_ = -1;
        dragging_ = false;
        return Changed();
    }
    if (board_[cell] == Piece) {
        // A press on another piece picks that one. One on the piece already picked puts it back,
        // but with the mouse only once the button is let go there: it may start a drag.
        if (cell == picked_ && mouse) {
            // Nothing visible changes yet: Release decides between a click, which unpicks, and a
            // drag, which plays.
            unpickOnRelease_ = dragging_ = true;
            return {};
        }
        // Only a press without the mouse can unpick here, as the mouse case has returned above;
        // picked_ is then -1 and no drag starts.
        picked_ = cell == picked_ ? -1 : cell;
        dragging_ = mouse && picked_ >= 0;
        return Changed();
    }
    if (picked_ < 0) return TActResult::Refuse(TRefusal::NoPiece, cell);
    // The pick survives a refused move, so another target can be tried; a move that is shown
    // clears it through SetBoard.
    return Play({picked_, cell});
}

TActResult TGame::Release(int cell) {
    if (building_ || !playMode_ || !dragging_) return {};
    dragging_ = false;
    if (unpickOnRelease_ && cell == picked_) {
        unpickOnRelease_ = false;
        picked_ = -1;
        return Changed();
    }
    unpickOnRelease_ = false;
    // Let go on the square pressed, the piece stays picked for a target pressed next.
    if (cell >= 0 && cell != picked_ && picked_ >= 0 && board_[cell] != Piece) return Play({picked_, cell});
    return {};
}

// Legality is judged against freshly generated moves, never the advice, so this works without a
// table. The refusal's cell is the start square when no piece stands there, and the end square for
// the other two faults.
TActResult TGame::Play(const TMove& move) const {
    if (building_) return TActResult::Refuse(TRefusal::Building, move.From, move);
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(board_, *list);
    TBoard after;
    switch (PlayMove(board_, *list, move, after)) {
        case TMoveFault::None: break;
        case TMoveFault::NoPiece: return TActResult::Refuse(TRefusal::NoPiece, move.From, move);
        case TMoveFault::TargetTaken: return TActResult::Refuse(TRefusal::TargetTaken, move.To, move);
        case TMoveFault::Unreachable: return TActResult::Refuse(TRefusal::Unreachable, move.To, move);
    }
    TActResult result{TActResult::TKind::Move};
    result.Move = move;
    result.Position = after;
    return result;
}

void TGame::SetAdvice(const TAdvice& advice) {
    advice_ = advice;
    tableHoldsAdvice_ = true;
}

// Call this after SetBoard and SetAdvice: it takes board_ and advice_.Distance as the state after
// the move.
void TGame::FollowLine(const TBoard& before, int distanceBefore, bool judgedBefore, const TMove* move, bool judged) {
    // The line must end at the very board the move was played from, or its moves would no longer
    // connect.
    if (move && judgedBefore && judged && line_.Judged() && line_.End == before) {
        line_.Add(*move, board_, distanceBefore, advice_.Distance);
        return;
    }
    line_ = TJudgedLine::StartingAt(board_, judged ? advice_.Distance : -1);
}

TActResult TGame::Hint(bool judged) {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (board_ == GoalBoard()) return TActResult::Refuse(TRefusal::AtGoal);
    if (!judged || !TableAdvisesBoard() || advice_.Rows.empty() || !(line_.End == board_))
        return TActResult::Refuse(TRefusal::NoHint);
    // Three requests on one position give stages 1, 2, 2 and raise Hints by two. The next move
    // resets the stage but keeps the count.
    if (line_.HintStage < 2) {
        ++line_.HintStage;
        ++line_.Hints;
    }
    return Changed();
}

int TGame::HintFrom() const {
    return line_.HintStage >= 1 && line_.End == board_ && TableAdvisesBoard() && !advice_.Rows.empty()
               ? advice_.Rows.front().From
               : -1;
}

// Going through HintFrom applies its checks, so the front row is read only when rows exist and
// belong to the board.
int TGame::HintTo() const { return line_.HintStage >= 2 && HintFrom() >= 0 ? advice_.Rows.front().To : -1; }

TActResult TGame::PlayRow(int row) const {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (!TableAdvisesBoard() || row < 0 || row >= static_cast<int>(advice_.Rows.size()))
        return TActResult::Refuse(TRefusal::NoRow);
    // The cast is sound only after the check above has turned away negative rows.
    const TMoveRow& chosen = advice_.Rows[static_cast<std::size_t>(row)];
    TActResult result{TActResult::TKind::Move};
    result.Move = {chosen.From, chosen.To};
    // The advisor's rows are the generator's successors: only the moving piece differs.
    result.Position = board_;
    result.Position[chosen.From] = Empty;
    result.Position[chosen.To] = Piece;
    return result;
}

TActResult TGame::PlayBest() const {
    if (building_) return TActResult::Refuse(TRefusal::Building);
    if (board_ == GoalBoard()) return TActResult::Refuse(TRefusal::AtGoal);
    if (TableAdvisesBoard() && !advice_.Rows.empty()) return PlayRow(0);
    // Reached also with nine pieces, when the advice is for another position or has no rows.
    return TActResult::Refuse(CountPieces(board_) != PieceCount ? TRefusal::NotNinePieces : TRefusal::NoAdvice);
}

}  // namespace kvorlan
