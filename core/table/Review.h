#pragma once
// A line of moves played through the successor generator and each move judged from the distance
// table: a best move brings the goal one move nearer, any other costs one or two moves.

#include <cstdint>
#include <vector>

#include "table/Advice.h"
#include "table/JudgedLine.h"
#include "puzzle/Line.h"
#include "puzzle/MoveGen.h"

namespace kvorlan {

// Why a move cannot be played in a position.
enum class TMoveFault {
    None,
    NoPiece,      // no piece stands on the start square
    TargetTaken,  // the end square holds a piece
    Unreachable,  // the piece has no step and no jump sequence that ends there
};

// Plays `move` in `position`, whose moves `list` holds (GenMoves): `after` gets the list entry
// with that start and end square. Two jump sequences can end on the same square; both give the
// same position, so the first entry serves.
TMoveFault PlayMove(const TBoard& position, const TSuccessorList& list, TMove move, TBoard& after);

// The positions of a line as far as its moves are legal.
struct TPlayedLine {
    std::vector<TBoard> Positions;       // the start, then the position after each legal move
    int IllegalMove = -1;                // the index of the first move that is not legal, or -1
    TMoveFault Fault = TMoveFault::None; // why that move is not legal

    bool Legal() const { return IllegalMove < 0; }
};

// Plays `moves` from `start` (nine pieces) until the first one that is not legal.
TPlayedLine PlayLine(const TBoard& start, const std::vector<TMove>& moves, TSuccessorList& list);

// Plays `move` in `position` (nine pieces) into `after` and judges it from `base`, both positions
// checked with their neighbourhood first as ReviewLine checks them (TBaseDamaged). Returns the
// fault and leaves `judged` alone when the move is not legal there.
TMoveFault JudgeMove(const TBoard& position, TMove move, const TDistanceSource& base, TSuccessorList& list,
                     TJudgedMove& judged, TBoard& after);

// The distance of `position` (nine pieces) in `base`, its neighbourhood checked first (TBaseDamaged);
// leaves the position's moves in `list`.
int CheckedDistance(const TBoard& position, const TDistanceSource& base, TSuccessorList& list);

// Judges `moves` from `start` (nine pieces, every move legal as PlayLine finds them) from the
// distances in `base`: the line starts at the start's distance, the moves best play needs. Every position on the line is judged with its neighbourhood first, as
// NeighbourhoodFault judges it; throws TBaseDamaged naming the first fault, so a damaged database
// never yields a wrong verdict.
TJudgedLine ReviewLine(const TBoard& start, const std::vector<TMove>& moves, const TDistanceSource& base,
                   TSuccessorList& list);

}  // namespace kvorlan
