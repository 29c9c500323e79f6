/*
 * Plays moves by finding them among a position's generated successors and judges them from table
 * distances. JudgeMove checks the position, plays the move, then checks the result; ReviewLine
 * chains it over a line, while PlayLine tests legality without the table. The caller's successor
 * list is shared scratch space, overwritten for each position.
 */
#include "table/Review.h"

#include <stdexcept>

#include "table/BaseView.h"
#include "puzzle/PositionIndex.h"
#include "table/LevelCheck.h"

namespace kvorlan {

// The neighbourhood is found consistent first, as solve judges each position of its line.
int CheckedDistance(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    if (const TLevelVerdict fault = NeighbourhoodFault(position, base, list); !fault.Sound()) throw TBaseDamaged(fault);
    return base.Distance(PosToIndex(position));
}

TMoveFault JudgeMove(const TBoard& position, TMove move, const TDistanceSource& base, TSuccessorList& list,
                     TJudgedMove& judged, TBoard& after) {
    // This check also fills `list` with the moves of `position`, which PlayMove searches next; the
    // check of `after` overwrites them, so it must come last.
    const int before = CheckedDistance(position, base, list);
    if (const TMoveFault fault = PlayMove(position, list, move, after); fault != TMoveFault::None) return fault;
    const int distance = CheckedDistance(after, base, list);
    judged = {move, before, distance, LostMoves(before, distance)};
    return TMoveFault::None;
}

TMoveFault PlayMove(const TBoard& position, const TSuccessorList& list, TMove move, TBoard& after) {
    if (position[move.From] != Piece) return TMoveFault::NoPiece;
    // Equal squares pass here, but no entry can have one square both empty and filled, so such a
    // move ends as Unreachable, not TargetTaken.
    if (move.To != move.From && position[move.To] != Empty) return TMoveFault::TargetTaken;
    // Only the moving piece differs between a position and its successor, so the entry whose
    // start square emptied and whose end square filled is the move.
    for (int k = 0; k < list.Count; ++k) {
        if (list[k][move.From] == Empty && list[k][move.To] == Piece) {
            after = list[k];
            return TMoveFault::None;
        }
    }
    return TMoveFault::Unreachable;
}

TPlayedLine PlayLine(const TBoard& start, const std::vector<TMove>& moves, TSuccessorList& list) {
    if (CountPieces(start) != PieceCount) throw std::invalid_argument("kvorlan::PlayLine");
    TPlayedLine line;
    line.Positions.push_back(start);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        GenMoves(line.Positions.back(), list);
        TBoard after;
        line.Fault = PlayMove(line.Positions.back(), list, moves[k], after);
        if (line.Fault != TMoveFault::None) {
            // With a fault at the third move this is 2, and Positions holds three boards: the
            // start and two results.
            line.IllegalMove = static_cast<int>(k);
            break;
        }
        line.Positions.push_back(after);
    }
    return line;
}

TJudgedLine ReviewLine(const TBoard& start, const std::vector<TMove>& moves, const TDistanceSource& base,
                       TSuccessorList& list) {
    TBoard position = start;
    TJudgedLine line = TJudgedLine::StartingAt(start, CheckedDistance(position, base, list));
    for (const TMove& move : moves) {
        TBoard after;
        TJudgedMove judged;
        // A position between two moves is checked twice, as the result of one and the start of the
        // next.
        if (JudgeMove(position, move, base, list, judged, after) != TMoveFault::None)
            throw std::invalid_argument("kvorlan::ReviewLine");
        line.Add(move, after, judged.Before, judged.After);
        position = after;
    }
    return line;
}

}  // namespace kvorlan
