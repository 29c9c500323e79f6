/*
 * Keeps a played line as an append-only list of moves, in which taking back only sets a flag. The
 * current position is derived by scanning that list from its end, and playing, hinting and summing
 * up all start from it. A move is looked up among the advice rows for that position, which supply
 * both its legality and its distances.
 */
#include "table/LineRecord.h"

#include <algorithm>
#include <memory>

#include "table/JudgedLine.h"

namespace kvorlan {

namespace {

// The advisor's answer at `position`, read into a list of its own so that the record never shares
// the window's list.
TAdvice AdviceAt(const TBoard& position, const TDistanceSource& base) {
    const auto list = std::make_unique<TSuccessorList>();  // too large for the stack
    return Advise(position, base, *list);
}

}  // namespace

TLineRecord::TLineRecord(const TBoard& start, const TDistanceSource& base) : start_(start), base_(&base) {
    const TAdvice advice = AdviceAt(start, base);
    // Without nine pieces the distance stays -1, so Play refuses every move and Summary never
    // reports the goal as reached.
    if (advice.NinePieces) startDistance_ = advice.Distance;
}

const TBoard& TLineRecord::End() const {
    // Flagged moves can lie between standing ones: after A, B taken back, then C, taking back C
    // skips B and gives A's position.
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it)
        if (!it->TakenBack) return it->After;
    return start_;
}

bool TLineRecord::Play(const TMove& move, TMoveMaker maker, bool adviceOnShow, const TAdvice* atEnd) {
    if (!Judged()) return false;
    const TBoard before = End();
    TAdvice read;
    // Advice read for another position would judge the move by the wrong rows, so it is replaced
    // by a fresh read.
    if (!atEnd || !atEnd->NinePieces || !(atEnd->Position == before)) read = AdviceAt(before, *base_);
    const TAdvice& advice = read.NinePieces ? read : *atEnd;
    const auto row = std::find_if(advice.Rows.begin(), advice.Rows.end(),
                                  [&](const TMoveRow& r) { return r.From == move.From && r.To == move.To; });
    if (row == advice.Rows.end()) return false;
    TRecordedMove made;
    made.Move = move;
    made.Before = made.After = before;
    ToggleCell(made.After, move.From);
    ToggleCell(made.After, move.To);
    made.DistanceBefore = advice.Distance;
    // With 12 before, a score of 12 gives 11 after and 0 lost; a score of 14 gives 13 and 2 lost.
    made.DistanceAfter = row->Score - 1;  // a row's score is the distance after its move plus one
    made.Lost = LostMoves(made.DistanceBefore, made.DistanceAfter);
    made.Best = {advice.Rows.front().From, advice.Rows.front().To};
    made.Shown = maker == TMoveMaker::Advice;
    made.AdviceOnShow = adviceOnShow;
    moves_.push_back(made);
    return true;
}

bool TLineRecord::TakeBack() {
    for (auto it = moves_.rbegin(); it != moves_.rend(); ++it)
        if (!it->TakenBack) {
            it->TakenBack = true;
            return true;
        }
    return false;
}

int TLineRecord::Hint(int stage) {
    const TBoard& at = End();
    auto shown = std::find_if(hints_.begin(), hints_.end(), [&](const TShownHint& h) { return h.Position == at; });
    if (shown == hints_.end()) shown = hints_.insert(hints_.end(), {at, 0});
    // Stage 2 at a new position counts 2, but only 1 after stage 1; a later stage 1 counts 0.
    const int counted = std::max(0, stage - shown->Stage);
    shown->Stage = std::max(shown->Stage, stage);
    hintCount_ += counted;
    return counted;
}

TLineSummary TLineRecord::Summary() const {
    TLineSummary summary;
    summary.Optimum = startDistance_;
    summary.Hints = hintCount_;
    bool adviceOnShow = false;
    for (const TRecordedMove& move : moves_) {
        if (move.Shown) ++summary.Shown;
        // Gathered before the taken-back moves are skipped, so taking a move back does not make
        // the line unaided again.
        adviceOnShow = adviceOnShow || move.AdviceOnShow;
        if (move.TakenBack) {
            ++summary.TakenBack;
            summary.TakenBackLost += move.Lost;
            continue;
        }
        ++summary.Made;
        summary.Lost += move.Lost;
        // Numbered among standing moves only: losses of 0, 2 (taken back) and 1 give the list {2}.
        if (move.Lost > 0) summary.LostMoves.push_back(summary.Made);
    }
    summary.Reached = Judged() && End() == GoalBoard();
    summary.Unaided = summary.Shown == 0 && summary.Hints == 0 && !adviceOnShow;
    return summary;
}

}  // namespace kvorlan
