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

// The position mirrored across the diagonal c3-h8: the square (row, column) goes to (column, row).
// The goal corner is its own mirror and the moves of a mirrored position are the mirrored moves,
// so a position and its mirror lie at the same distance. Three exchanges of bit blocks transpose
// the 8x8 row-padded word.
constexpr TWide MirrorWide(TWide x) {
    TWide t = 0x0F0F0F0F00000000ULL & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (x ^ (x << 7));
    x ^= t ^ (t >> 7);
    return x;
}

// Builds the table of the mirrored bit of every bit of the row-padded word.
constexpr std::array<std::uint8_t, 64> MakeMirrorBits() {
    std::array<std::uint8_t, 64> t{};
    for (int b = 0; b < 64; ++b) t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(std::countr_zero(MirrorWide(TWide{1} << b)));
    return t;
}

// The bit that each bit of the row-padded word goes to in the mirror.
inline constexpr std::array<std::uint8_t, 64> MirrorBits = MakeMirrorBits();

// Writes every distinct successor of the compact position `position` to `out` in compact form
// (room for MaxSuccessorsSeen entries is always enough) and returns their number.
int MaskSuccessors(TMask position, TMask* out);

// The share of the index carried by the piece of rank j (1..9, counted from the lowest square) on
// bit b of the row-padded word, so that the index of a position is the sum over its nine pieces.
// Rows 0 and 10 are zero, so that a rank one below or above the range reads nothing.
extern const std::array<std::array<std::int32_t, 64>, PieceCount + 2> WideIndexTerms;

// Ranks the successors of one position: after SetPosition(p) and SetPiece(from), Rank(b) is
// RankWide of p with its piece on bit `from` moved to the empty bit b, at the cost of a popcount
// and three loads. Moving a piece shifts the rank of the pieces between its start and its target
// by one; the position's terms at the ranks j - 1, j and j + 1 are summed once per position, so
// that each piece needs only a few additions.
class TMoveRanker {
public:
    // Prepares the successors of `position` (nine pieces).
    void SetPosition(TWide position) {
        position_ = position;
        TWide m = position;
        int b = std::countr_zero(m);
        m &= m - 1;
        same_[1] = Term(1, b);
        total_ = same_[1];
        up_[0] = 0;
        up_[1] = Term(2, b) - same_[1];
        down_[0] = down_[1] = 0;
        for (int j = 2; j <= PieceCount; ++j) {
            b = std::countr_zero(m);
            m &= m - 1;
            const std::int32_t t = Term(j, b);
            same_[static_cast<std::size_t>(j)] = t;
            total_ += t;
            up_[static_cast<std::size_t>(j)] = up_[static_cast<std::size_t>(j - 1)] + Term(j + 1, b) - t;
            down_[static_cast<std::size_t>(j)] = down_[static_cast<std::size_t>(j - 1)] + Term(j - 1, b) - t;
        }
    }

    // Prepares the moves of the piece on bit `from`.
    void SetPiece(int from) {
        const TWide bit = TWide{1} << from;
        rest_ = position_ & ~bit;
        // The piece's rank q; the eight others keep theirs or move by one towards the gap.
        q_ = std::popcount(position_ & (bit - 1)) + 1;
        kept_ = total_ - same_[static_cast<std::size_t>(q_)];
        upToPiece_ = up_[static_cast<std::size_t>(q_ - 1)];
        downToPiece_ = down_[static_cast<std::size_t>(q_)];
    }

    // The index of the position with the piece moved to the empty bit `b`.
    std::int32_t Rank(int b) const {
        // k of the eight others lie below b: those between b and the start change rank by one.
        const int k = std::popcount(rest_ & ((TWide{1} << b) - 1));
        const std::int32_t below = upToPiece_ - up_[static_cast<std::size_t>(k)];
        const std::int32_t above = down_[static_cast<std::size_t>(k + 1)] - downToPiece_;
        // Chosen by a mask, not a branch: which side of the start a target lies on is a coin toss.
        const std::int32_t toward = -static_cast<std::int32_t>(k < q_);
        return kept_ + ((below & toward) | (above & ~toward)) + Term(k + 1, b);
    }

private:
    static std::int32_t Term(int j, int b) {
        return WideIndexTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
    }

    TWide position_ = 0;
    TWide rest_ = 0;
    std::int32_t total_ = 0;
    std::array<std::int32_t, PieceCount + 1> same_{};
    std::array<std::int32_t, PieceCount + 1> up_{};    // up_[m]: sum over j <= m of T(j+1) - T(j)
    std::array<std::int32_t, PieceCount + 1> down_{};  // down_[m]: sum over 2 <= j <= m of T(j-1) - T(j)
    int q_ = 1;
    std::int32_t kept_ = 0;
    std::int32_t upToPiece_ = 0;
    std::int32_t downToPiece_ = 0;
};

}  // namespace kvorlan
