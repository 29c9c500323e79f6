#pragma once
// The one-to-one numbering of all placements of nine pieces on the 36 squares. The database is an
// array over this number, so the numbering is part of the file format.

#include <array>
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

}  // namespace kvorlan
