#pragma once
// Successors generated on the row-padded form of a position: for each piece, the set of squares it
// can reach in one move, as a mask. Every distinct successor comes out exactly once; the repeated
// entries of the full list (two jump sequences ending on the same square) are merged.

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "BitLayout.h"

namespace kvorlan {

// The single jumps of one position, prepared once for all its pieces: Over[i] holds the empty
// squares whose neighbour one step back along direction i holds a piece, so a jump along i from a
// square s lands on s + 2i exactly when that bit is in Over[i]; Launch holds the squares, empty or
// not, from which some jump starts, and Sources the pieces among them.
//
// The map is made with the moving piece still on its start, yet serves every jump of its
// sequences: a jump moves two rows, two columns or both, so every landing square keeps the
// start's row and column parity and is never next to the start; no jump of the sequence can pass
// over the start square, the only square on which the map and the position without the piece
// differ.
struct TJumpMap {
    std::array<TWide, 8> Over{};
    TWide Launch = 0;
    TWide Sources = 0;

    explicit TJumpMap(TWide position) {
        const TWide empty = WideSquares & ~position;
        ForEachDirection([&](auto i) {
            constexpr int D = DirectionOffsets[decltype(i)::value];
            Over[i] = Shift<D>(position) & empty;
            Launch |= Shift<-2 * D>(Over[i]);
        });
        Sources = Launch & position;
    }
};

// The landing squares of every jump sequence of the piece on bit `from` of the position `jumps`
// was made for: the squares connected to the start by single jumps over a piece onto an empty
// square, found a jump at a time for all directions at once. A piece never lands where it started.
// Guard bits are never in Over, so no jump crosses a row end.
inline TWide JumpTargets(int from, const TJumpMap& jumps) {
    const TWide start = TWide{1} << from;
    TWide reached = start;
    // Only squares that launch a jump can take the sequences further.
    for (TWide front = start & jumps.Sources; front != 0;) {
        TWide next = 0;
        ForEachDirection([&](auto i) {
            constexpr int D = DirectionOffsets[decltype(i)::value];
            next |= Shift<2 * D>(front) & jumps.Over[i];
        });
        next &= ~reached;
        reached |= next;
        front = next & jumps.Launch;
    }
    return reached & ~start;
}

// JumpTargets for a piece on bit `from` when the other pieces stand on `rest`.
inline TWide JumpTargets(int from, TWide rest) { return JumpTargets(from, TJumpMap(rest | TWide{1} << from)); }

// Every square a piece on bit `from` of the position `position` reaches in one move, steps and
// jump sequences; `jumps` was made for that position. Steps land next to the start and jumps an
// even number of rows and columns away, so the two kinds never share a square.
inline TWide MoveTargets(int from, TWide position, const TJumpMap& jumps) {
    return (WideNeighbours[static_cast<std::size_t>(from)] & ~position) | JumpTargets(from, jumps);
}

// MoveTargets for a piece on bit `from` when the other pieces stand on `rest`.
inline TWide MoveTargets(int from, TWide rest) {
    const TWide position = rest | TWide{1} << from;
    return MoveTargets(from, position, TJumpMap(position));
}

// Calls `visit(rest, targets)` for every piece of `position` that can move: `rest` is the position
// without that piece and each bit of `targets` gives one successor, rest | bit. Different pieces
// never give the same successor, so every distinct successor is visited once. Stops early and
// returns true as soon as `visit` returns true.
template <class TVisit>
inline bool ForEachPieceMoves(TWide position, TVisit&& visit) {
    const TJumpMap jumps(position);
    for (TWide pieces = position; pieces != 0;) {
        const int from = PopLowest(pieces);
        const TWide rest = position & ~(TWide{1} << from);
        const TWide targets = MoveTargets(from, position, jumps);
        if (targets != 0 && visit(rest, targets)) return true;
    }
    return false;
}

}  // namespace kvorlan
