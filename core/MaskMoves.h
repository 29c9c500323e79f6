#pragma once
// Successors generated on the row-padded form of a position: for each piece, the set of squares it
// can reach in one move, as a mask. Every distinct successor comes out exactly once; the repeated
// entries of the full list (two jump sequences ending on the same square) are merged.

#include <array>
#include <bit>
#include <cstdint>

#include "MoveGen.h"
#include "PositionIndex.h"

namespace kvorlan {

// The squares next to each square of `s` in one of the eight directions. The guard bits between
// the rows absorb what a sideways shift carries past a row end; masking with the square bits
// clears them again.
constexpr TWide WideRight(TWide s) { return (s << 1) & WideSquares; }
constexpr TWide WideLeft(TWide s) { return (s >> 1) & WideSquares; }
constexpr TWide WideUp(TWide s) { return (s << 8) & WideSquares; }
constexpr TWide WideDown(TWide s) { return s >> 8; }
constexpr TWide WideUpRight(TWide s) { return (s << 9) & WideSquares; }
constexpr TWide WideUpLeft(TWide s) { return (s << 7) & WideSquares; }
constexpr TWide WideDownRight(TWide s) { return (s >> 7) & WideSquares; }
constexpr TWide WideDownLeft(TWide s) { return (s >> 9) & WideSquares; }

// The squares next to any square of `s`.
constexpr TWide WideAround(TWide s) {
    return WideRight(s) | WideLeft(s) | WideUp(s) | WideDown(s) | WideUpRight(s) | WideUpLeft(s) |
           WideDownRight(s) | WideDownLeft(s);
}

// Builds the table of the neighbours of every bit of the row-padded word (zero for guard bits).
constexpr std::array<TWide, 64> MakeWideNeighbours() {
    std::array<TWide, 64> t{};
    for (int b = 0; b < 64; ++b)
        if ((WideSquares >> b & 1) != 0) t[static_cast<std::size_t>(b)] = WideAround(TWide{1} << b);
    return t;
}

// The squares next to each square, by bit of the row-padded word.
inline constexpr std::array<TWide, 64> WideNeighbours = MakeWideNeighbours();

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
        TWide next = ((front << 1) & rest) << 1 | ((front >> 1) & rest) >> 1 | ((front << 8) & rest) << 8 |
                     ((front >> 8) & rest) >> 8 | ((front << 9) & rest) << 9 | ((front >> 9) & rest) >> 9 |
                     ((front << 7) & rest) << 7 | ((front >> 7) & rest) >> 7;
        next &= open & ~reached;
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
    for (TWide pieces = position; pieces != 0; pieces &= pieces - 1) {
        const int from = std::countr_zero(pieces);
        const TWide rest = position & ~(TWide{1} << from);
        const TWide targets = MoveTargets(from, rest);
        if (targets != 0 && visit(rest, targets)) return true;
    }
    return false;
}

// Writes every distinct successor of the compact position `position` to `out` in compact form
// (room for MaxSuccessorsSeen entries is always enough) and returns their number.
int MaskSuccessors(TMask position, TMask* out);

// The share of the index carried by the piece of rank j (1..9, counted from the lowest square) on
// bit b of the row-padded word, so that the index of a position is the sum over its nine pieces.
extern const std::array<std::array<std::int32_t, 64>, PieceCount + 1> WideIndexTerms;

// Ranks the positions that add one piece to a fixed set of eight: after Set(rest), Rank(b) is
// RankWide(rest | bit b) for every empty square b, at the cost of one popcount and two loads.
struct TInsertRanker {
    // Base[k]: the share of the eight pieces when k of them lie below the added piece.
    std::array<std::int32_t, PieceCount> Base{};
    TWide Rest = 0;

    // Prepares the ranks of the positions rest | bit; `rest` holds eight pieces.
    void Set(TWide rest) {
        Rest = rest;
        int bit[PieceCount - 1];
        int n = 0;
        for (TWide m = rest; m != 0; m &= m - 1) bit[n++] = std::countr_zero(m);
        // The pieces below the added one keep their rank j, those above it move up to j + 1.
        std::int32_t below = 0;
        std::int32_t above = 0;
        for (int j = 1; j <= 8; ++j) above += Term(j + 1, bit[j - 1]);
        Base[0] = above;
        for (int k = 1; k <= 8; ++k) {
            below += Term(k, bit[k - 1]);
            above -= Term(k + 1, bit[k - 1]);
            Base[static_cast<std::size_t>(k)] = below + above;
        }
    }

    // The index of rest | bit `b`.
    std::int32_t Rank(int b) const {
        const int k = std::popcount(Rest & ((TWide{1} << b) - 1));
        return Base[static_cast<std::size_t>(k)] + Term(k + 1, b);
    }

private:
    static std::int32_t Term(int j, int b) {
        return WideIndexTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
    }
};

}  // namespace kvorlan
