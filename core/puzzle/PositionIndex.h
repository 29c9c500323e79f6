#pragma once
// The one-to-one numbering of all placements of nine pieces on the 36 squares, and every way of
// computing it: from a board (the plain routines), from either bit layout (table-driven), and one
// index to the next by stepping. The database is an array over this number, so the numbering is
// part of the file format. The incremental ranker of successors is in MoveRanker.h, the walk over
// increasing indices in IndexWalker.h.

#include <array>
#include <bit>
#include <cstdint>

#include "puzzle/BitLayout.h"
#include "puzzle/Board.h"

namespace kvorlan {

// Number of positions: C(36, 9).
inline constexpr std::int32_t PositionCount = 94'143'280;

// The index of the goal corner f6..h8.
inline constexpr std::int32_t GoalIndex = 4'145;

// Columns k = 1..10 of the binomial table: the index reads C(r, k) for k up to the piece count,
// the incremental ranker one beyond.
inline constexpr int BinomColumns = PieceCount + 1;

constexpr std::array<std::array<std::int32_t, BinomColumns>, SquareCount> MakeBinom() {
    std::array<std::array<std::int32_t, BinomColumns>, SquareCount> t{};
    for (int r = 0; r < SquareCount; ++r) {
        for (int k = 1; k <= BinomColumns; ++k) {
            // C(r, k) by the product formula, exact in 64 bits for r < 36.
            std::int64_t c = 0;
            if (r >= k) {
                c = 1;
                for (int i = 1; i <= k; ++i) c = c * (r - k + i) / i;
            }
            t[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)] = static_cast<std::int32_t>(c);
        }
    }
    return t;
}

// Binomial coefficients C(r, k) for r = 0..35 and k = 1..10, stored at Binom[r][k - 1];
// C(r, k) = 0 when r < k.
inline constexpr std::array<std::array<std::int32_t, BinomColumns>, SquareCount> Binom = MakeBinom();

constexpr std::int32_t Binomial(int r, int k) {
    return Binom[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)];
}

// C(36, 9) by Pascal's rule, from the table's last row.
static_assert(Binomial(LastOrdinal, PieceCount) + Binomial(LastOrdinal, PieceCount - 1) == PositionCount,
              "one index per placement of the pieces on the squares");

// The share of the index carried by piece number j (1..9, counted from the lowest ordinal) on
// ordinal o, so that the index is the sum over the nine pieces: the last term o9 - o8 - 1 is split
// between the eighth piece (-o8 - 1) and the ninth (o9). Zero for any other j.
constexpr std::int32_t IndexTerm(int j, int o) {
    if (j >= 1 && j <= 7) return Binomial(LastOrdinal - o, 10 - j);
    if (j == 8) return Binomial(LastOrdinal - o, 2) - o - 1;
    if (j == 9) return o;
    return 0;
}

// The index of a position holding exactly nine pieces. The index is
// C(35-o1,9) + C(35-o2,8) + ... + C(35-o8,2) + (o9 - o8 - 1) over the ascending ordinals o1..o9;
// its last term counts the squares between the eighth and ninth piece.
std::int32_t PosToIndex(const TBoard& position);

// The position of `index` (0..PositionCount-1), found by the plain greedy search.
void IndexToPos(std::int32_t index, TBoard& board);

// The same number as PosToIndex, computed table-driven from the compact form (six lookups).
std::int32_t RankMask(TMask mask);

// The same position as IndexToPos, in compact form, found without branches on the index.
TMask UnrankMask(std::int32_t index);

// The position of index + 1 from the position of `index` (index < PositionCount - 1), in a few
// bit operations: the ninth piece moves up one square, or, when it stands on h8, the highest of
// the other pieces that has an empty square just below moves down one, the pieces above it go
// back to the top and the ninth piece goes next to the eighth.
constexpr TMask NextMask(TMask mask) {
    constexpr TMask h8 = TMask{1} << LastOrdinal;
    const int top = 63 - std::countl_zero(mask);
    if (top < LastOrdinal) return mask ^ (TMask{3} << top);
    const TMask rest = mask ^ h8;
    const TMask movable = rest & ~(rest << 1) & ~TMask{1};
    const int j = 63 - std::countl_zero(movable);
    const int above = std::popcount(rest >> (j + 1));
    // With no piece above it the moved piece was the eighth, and the ninth follows it directly.
    if (above == 0) return rest | TMask{1} << (j - 1);
    const TMask run = ((TMask{1} << above) - 1) << (LastOrdinal - above);
    return (rest & ((TMask{1} << j) - 1)) | TMask{1} << (j - 1) | run | h8;
}

// RankRowTerms[row][p][bits]: the share of the index carried by the six squares of `row`
// (ordinals 6*row .. 6*row+5) holding the pattern `bits`, when p pieces stand on lower ordinals.
using TRankRowTerms = std::array<std::array<std::array<std::int32_t, RowBits + 1>, PieceCount + 1>, Ranks>;
extern const TRankRowTerms RankRowTerms;

// The index of a position whose rows of squares lie `RowApart` bits apart: one lookup per row.
template <int RowApart>
inline std::int32_t RankRows(std::uint64_t x) {
    std::int32_t index = 0;
    int p = 0;
    for (int row = 0; row < Ranks; ++row) {
        const auto bits = static_cast<unsigned>(x >> (RowApart * row) & RowBits);
        index += RankRowTerms[static_cast<std::size_t>(row)][static_cast<std::size_t>(p)][bits];
        p += std::popcount(bits);
    }
    return index;
}

// The same number as RankMask, from the row-padded word. Inline, since the builder ranks a mirror
// for every class it labels.
inline std::int32_t RankWide(TWide wide) { return RankRows<WideStride>(wide); }

// The same position as UnrankMask, as a row-padded word.
TWide UnrankWide(std::int32_t index);

// UnrankWide in two halves. The head is the five lowest pieces of the position of `index`, and
// `tail` what their terms leave of the index, below C(35 - o5, 4) for the fifth piece's ordinal
// o5. Every index with the same head lies in one block, index - tail up to that bound, and the
// head | UnrankWideTail(t) for t in the block's range are its positions in order.
TWide UnrankWideHead(std::int32_t index, std::int32_t& tail);

// The row-padded four highest pieces for every remainder that UnrankWideHead can leave.
extern const std::array<TWide, static_cast<std::size_t>(Binomial(LastOrdinal, 4))> WideSuffixes;

// The four highest pieces for a remainder `tail` (0 .. C(35, 4) - 1) that UnrankWideHead left.
// Inline: the walk over increasing indices looks one up for every position.
inline TWide UnrankWideTail(std::int32_t tail) { return WideSuffixes[static_cast<std::size_t>(tail)]; }

}  // namespace kvorlan
