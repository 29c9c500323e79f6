#pragma once
// Successors generated on the row-padded form of a position: for each piece, the set of squares it
// can reach in one move, as a mask. Every distinct successor comes out exactly once; the repeated
// entries of the full list (two jump sequences ending on the same square) are merged.

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "puzzle/BitLayout.h"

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

// The four classes of squares by the parity of their row and of their column. A jump moves two
// rows, two columns or both, so every square a piece lands on in its jump sequences lies in the
// class of its start.
constexpr std::array<TWide, 4> MakeParityClasses() {
    std::array<TWide, 4> classes{};
    for (int b = 0; b < 64; ++b)
        if ((WideSquares >> b & 1) != 0) classes[static_cast<std::size_t>(b / WideStride % 2 * 2 + b % 2)] |= TWide{1} << b;
    return classes;
}
inline constexpr std::array<TWide, 4> ParityClasses = MakeParityClasses();
static_assert((ParityClasses[0] | ParityClasses[1] | ParityClasses[2] | ParityClasses[3]) == WideSquares &&
                  std::popcount(ParityClasses[0]) + std::popcount(ParityClasses[1]) + std::popcount(ParityClasses[2]) +
                          std::popcount(ParityClasses[3]) == SquareCount,
              "the parity classes divide the squares");

// The landing squares of every piece that can jump, stored at the piece's bit of `targets` (the
// other entries are left as they were): the squares connected to its start by single jumps over a
// piece onto an empty square, found a jump at a time for all directions at once. A piece never
// lands where it started; guard bits are never in Over, so no jump crosses a row end.
//
// The sequences of up to four pieces, one per parity class, are followed together: they never
// reach each other's squares, so one word holds the squares all of them have reached. A
// position's jumping pieces fall into few rounds so (5.3 of them on 2.6 jumps in a row each, on
// average over the positions), and each round costs one loop as long as its longest sequence:
// following each piece alone took 120 ns a position against 73 (core_bench BM_PieceMoves).
inline void AllJumpTargets(const TJumpMap& jumps, std::array<TWide, 64>& targets) {
    for (TWide waiting = jumps.Sources; waiting != 0;) {
        TWide starts = 0;
        for (const TWide parity : ParityClasses) {
            const TWide inClass = waiting & parity;
            starts |= inClass & (~inClass + 1);
        }
        waiting &= ~starts;
        TWide reached = starts;
        // Only squares that launch a jump can take the sequences further.
        for (TWide front = starts; front != 0;) {
            TWide next = 0;
            ForEachDirection([&](auto i) {
                constexpr int D = DirectionOffsets[decltype(i)::value];
                next |= Shift<2 * D>(front) & jumps.Over[i];
            });
            next &= ~reached;
            reached |= next;
            front = next & jumps.Launch;
        }
        for (const TWide parity : ParityClasses) {
            const TWide start = starts & parity;
            if (start != 0) targets[static_cast<std::size_t>(std::countr_zero(start))] = reached & parity & ~start;
        }
    }
}

// Calls `visit(rest, targets)` for every piece of `position` that can move: `rest` is the position
// without that piece and each bit of `targets` gives one successor, rest | bit. Different pieces
// never give the same successor, so every distinct successor is visited once. Stops early and
// returns true as soon as `visit` returns true.
template <class TVisit>
inline bool ForEachPieceMoves(TWide position, TVisit&& visit) {
    const TJumpMap jumps(position);
    std::array<TWide, 64> jumpTargets;
    for (TWide pieces = position; pieces != 0;) jumpTargets[static_cast<std::size_t>(PopLowest(pieces))] = 0;
    AllJumpTargets(jumps, jumpTargets);
    for (TWide pieces = position; pieces != 0;) {
        const int from = PopLowest(pieces);
        const TWide rest = position & ~(TWide{1} << from);
        const TWide targets = (WideNeighbours[static_cast<std::size_t>(from)] & ~position) |
                              jumpTargets[static_cast<std::size_t>(from)];
        if (targets != 0 && visit(rest, targets)) return true;
    }
    return false;
}

// ForEachPieceMoves for searches that stop at the first successor they look for: the steps of
// every piece come first and the jumps only after them, each piece visited once for each kind it
// has, so that a search that stops on a step never follows a jump sequence. Every distinct
// successor is still visited once.
template <class TVisit>
inline bool ForEachPieceMovesStepsFirst(TWide position, TVisit&& visit) {
    for (TWide pieces = position; pieces != 0;) {
        const int from = PopLowest(pieces);
        const TWide steps = WideNeighbours[static_cast<std::size_t>(from)] & ~position;
        if (steps != 0 && visit(position & ~(TWide{1} << from), steps)) return true;
    }
    const TJumpMap jumps(position);
    std::array<TWide, 64> jumpTargets;
    AllJumpTargets(jumps, jumpTargets);
    for (TWide pieces = jumps.Sources; pieces != 0;) {
        const int from = PopLowest(pieces);
        if (visit(position & ~(TWide{1} << from), jumpTargets[static_cast<std::size_t>(from)])) return true;
    }
    return false;
}

}  // namespace kvorlan
