#pragma once
// Successors generated on the row-padded form of a position: for each piece, the set of squares it
// can reach in one move, as a mask. Every distinct successor comes out exactly once; the repeated
// entries of the full list (two jump sequences ending on the same square) are merged.

#include "BitLayout.h"

namespace kvorlan {

// The landing squares of every jump sequence that a piece starting on bit `from` can make when the
// other pieces stand on `rest`: the squares connected to the start by single jumps over a piece of
// `rest` onto an empty square, found a jump at a time for all directions at once. A piece never
// lands where it started.
inline TWide JumpTargets(int from, TWide rest) {
    const TWide start = TWide{1} << from;
    const TWide open = WideSquares & ~rest;
    TWide reached = start;
    TWide front = start;
    while (front != 0) {
        // A jump lands two squares away; the square in between must hold a piece. Guard bits are
        // never in `rest` nor in `open`, so no jump crosses a row end.
        const TWide next = OverDirections([front, rest](auto d) {
                               constexpr int D = decltype(d)::value;
                               return Shift<D>(Shift<D>(front) & rest);
                           }) &
                           open & ~reached;
        reached |= next;
        front = next;
    }
    return reached & ~start;
}

// Every square a piece on bit `from` reaches in one move, steps and jump sequences, when the other
// pieces stand on `rest`. Steps land next to the start and jumps an even number of rows and
// columns away, so the two kinds never share a square.
inline TWide MoveTargets(int from, TWide rest) {
    const TWide around = WideNeighbours[static_cast<std::size_t>(from)];
    const TWide steps = around & ~rest;
    if ((around & rest) == 0) return steps;
    return steps | JumpTargets(from, rest);
}

// Calls `visit(rest, targets)` for every piece of `position` that can move: `rest` is the position
// without that piece and each bit of `targets` gives one successor, rest | bit. Different pieces
// never give the same successor, so every distinct successor is visited once. Stops early and
// returns true as soon as `visit` returns true.
template <class TVisit>
inline bool ForEachPieceMoves(TWide position, TVisit&& visit) {
    for (TWide pieces = position; pieces != 0;) {
        const int from = PopLowest(pieces);
        const TWide rest = position & ~(TWide{1} << from);
        const TWide targets = MoveTargets(from, rest);
        if (targets != 0 && visit(rest, targets)) return true;
    }
    return false;
}

}  // namespace kvorlan
