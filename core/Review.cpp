#include "Review.h"

#include <stdexcept>

#include "BaseView.h"
#include "PositionIndex.h"
#include "LevelCheck.h"

namespace kvorlan {

namespace {

// The distance of `position`, once its neighbourhood has been found consistent as solve judges each
// position of its line; leaves the position's moves in `list`.
int CheckedDistance(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    if (const std::string fault = NeighbourhoodFault(position, base, list); !fault.empty()) throw TBaseDamaged(fault);
    return base.Distance(PosToIndex(position));
}

}  // namespace

TMoveFault PlayMove(const TBoard& position, const TSuccessorList& list, TMove move, TBoard& after) {
    if (position[move.From] != Piece) return TMoveFault::NoPiece;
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
    if (CountPieces(start) != PieceCount) throw std::invalid_argument("a line needs a position of nine pieces");
    TPlayedLine line;
    line.Positions.push_back(start);
    for (std::size_t k = 0; k < moves.size(); ++k) {
        GenMoves(line.Positions.back(), list);
        TBoard after;
        line.Fault = PlayMove(line.Positions.back(), list, moves[k], after);
        if (line.Fault != TMoveFault::None) {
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
        if (PlayMove(position, list, move, after) != TMoveFault::None)
            throw std::invalid_argument("move " + move.Text() + " is not legal in " + BoardSquares(position));
        line.Add(move, after, line.Distance(), CheckedDistance(after, base, list));
        position = after;
    }
    return line;
}

}  // namespace kvorlan
