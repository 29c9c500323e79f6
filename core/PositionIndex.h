#pragma once
// The one-to-one numbering of all placements of nine pieces on the 36 squares. The database is an
// array over this number, so the numbering is part of the file format.

#include <array>
#include <bit>
#include <cstdint>

#include "Board.h"

namespace kvorlan {

// Number of positions: C(36, 9).
inline constexpr std::int32_t PositionCount = 94'143'280;

// The index of the goal corner f6..h8.
inline constexpr std::int32_t GoalIndex = 4'145;

// Builds the table of binomial coefficients C(r, k), r = 0..35, k = 1..10, at [r][k - 1].
constexpr std::array<std::array<std::int32_t, 10>, 36> MakeBinom() {
    std::array<std::array<std::int32_t, 10>, 36> t{};
    for (int r = 0; r < 36; ++r) {
        for (int k = 1; k <= 10; ++k) {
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
inline constexpr std::array<std::array<std::int32_t, 10>, 36> Binom = MakeBinom();

// C(r, k) for r = 0..35 and k = 1..10.
constexpr std::int32_t Binomial(int r, int k) {
    return Binom[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)];
}

// The share of the index carried by piece number j (1..9, counted from the lowest ordinal) on
// ordinal o, so that the index is the sum over the nine pieces: the last term o9 - o8 - 1 is split
// between the eighth piece (-o8 - 1) and the ninth (o9). Zero for any other j.
constexpr std::int32_t IndexTerm(int j, int o) {
    if (j >= 1 && j <= 7) return Binomial(35 - o, 10 - j);
    if (j == 8) return Binomial(35 - o, 2) - o - 1;
    if (j == 9) return o;
    return 0;
}

// The index of a position holding exactly nine pieces. The index is
// C(35-o1,9) + C(35-o2,8) + ... + C(35-o8,2) + (o9 - o8 - 1) over the ascending ordinals o1..o9;
// its last term counts the squares between the eighth and ninth piece.
std::int32_t PosToIndex(const TBoard& position);

// Fills `board` with the position of index `index` (0..PositionCount-1).
void IndexToPos(std::int32_t index, TBoard& board);

// A position in compact form: bit o set when the square of ordinal o (c3 = 0 .. h8 = 35) holds a
// piece.
using TMask = std::uint64_t;

// The compact form of a board's position.
TMask BoardToMask(const TBoard& board);

// Fills `board` with the position held by `mask`.
void MaskToBoard(TMask mask, TBoard& board);

// The same number as PosToIndex, computed table-driven from the compact form (six lookups).
std::int32_t RankMask(TMask mask);

// The same position as IndexToPos, in compact form, found without branches on the index.
TMask UnrankMask(std::int32_t index);

// The position of index + 1 from the position of `index` (index < PositionCount - 1), in a few
// bit operations: the ninth piece moves up one square, or, when it stands on h8, the highest of
// the other pieces that has an empty square just below moves down one, the pieces above it go
// back to the top and the ninth piece goes next to the eighth.
constexpr TMask NextMask(TMask mask) {
    constexpr TMask h8 = TMask{1} << 35;
    const int top = 63 - std::countl_zero(mask);
    if (top < 35) return mask ^ (TMask{3} << top);
    const TMask rest = mask ^ h8;
    const TMask movable = rest & ~(rest << 1) & ~TMask{1};
    const int j = 63 - std::countl_zero(movable);
    const int above = std::popcount(rest >> (j + 1));
    // With no piece above it the moved piece was the eighth, and the ninth follows it directly.
    if (above == 0) return rest | TMask{1} << (j - 1);
    const TMask run = ((TMask{1} << above) - 1) << (35 - above);
    return (rest & ((TMask{1} << j) - 1)) | TMask{1} << (j - 1) | run | h8;
}

// A position as a row-padded word: bit 8*row + column holds the square (row, column); the two
// guard bits of every row stay clear, so shifting the word moves pieces without wrapping round.
using TWide = std::uint64_t;

// The bit of the row-padded word that holds the square of ordinal `ordinal`.
constexpr int WideBit(int ordinal) { return ordinal / 6 * 8 + ordinal % 6; }

// The 36 square bits of a row-padded word.
inline constexpr TWide WideSquares = 0x3F3F3F3F3F3FULL;

// The row-padded word of a compact ordinal mask.
constexpr TWide MaskToWide(TMask mask) {
    TWide w = 0;
    for (int row = 0; row < 6; ++row) w |= ((mask >> (6 * row)) & 63u) << (8 * row);
    return w;
}

// The compact ordinal mask of a row-padded word.
constexpr TMask WideToMask(TWide wide) {
    TMask m = 0;
    for (int row = 0; row < 6; ++row) m |= ((wide >> (8 * row)) & 63u) << (6 * row);
    return m;
}

// The index of a row-padded position (the same number as PosToIndex).
std::int32_t RankWide(TWide wide);

// The row-padded position of an index.
TWide UnrankWide(std::int32_t index);

}  // namespace kvorlan
