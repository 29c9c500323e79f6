#pragma once
// The two bit layouts of a position. TMask packs the 36 squares by ordinal (c3 = bit 0 .. h8 =
// bit 35) and is what the index is computed from. TWide spreads them over an 8x8 word, bit
// 8*row + column, so that a shift by a direction's offset moves every piece at once: the two
// guard bits of each row are never set in a position, so a piece shifted past a row end lands on
// a guard bit (or off the word) and the square mask removes it, instead of wrapping round into the
// next row.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "puzzle/Board.h"

namespace kvorlan {

using TMask = std::uint64_t;
using TWide = std::uint64_t;

TMask BoardToMask(const TBoard& board);
void MaskToBoard(TMask mask, TBoard& board);

// Bits per row of the row-padded word: a row's squares, then guard bits. Two guard bits keep a
// jump, which moves two columns, from reaching the next row's squares.
inline constexpr int WideStride = 8;
static_assert(WideStride - Files >= 2 && WideStride * Ranks <= 64, "guard bits for jumps, and the rows fit the word");

// The bits of one row's squares.
inline constexpr std::uint64_t RowBits = (std::uint64_t{1} << Files) - 1;

// The bit of the square of `ordinal` in the row-padded word.
constexpr int WideBit(int ordinal) { return ordinal / Files * WideStride + ordinal % Files; }

constexpr TWide MaskToWide(TMask mask) {
    TWide w = 0;
    for (int row = 0; row < Ranks; ++row) w |= ((mask >> (Files * row)) & RowBits) << (WideStride * row);
    return w;
}

constexpr TMask WideToMask(TWide wide) {
    TMask m = 0;
    for (int row = 0; row < Ranks; ++row) m |= ((wide >> (WideStride * row)) & RowBits) << (Files * row);
    return m;
}

// The squares of the row-padded word.
inline constexpr TWide WideSquares = MaskToWide((TMask{1} << SquareCount) - 1);
static_assert(WideSquares == 0x3F3F3F3F3F3FULL, "six rows of six squares, eight bits apart");

// Clears the lowest set bit of `x` (which must not be 0) and returns its number.
constexpr int PopLowest(TWide& x) {
    const int b = std::countr_zero(x);
    x &= x - 1;
    return b;
}

// Every bit of `s` moved `D` places in the row-padded word, guard bits not yet removed: what a
// sideways move carries past a row end sits on a guard bit.
template <int D>
constexpr TWide Shift(TWide s) {
    if constexpr (D > 0)
        return s << D;
    else
        return s >> -D;
}

// The eight directions as bit offsets of the row-padded word: one row up is +8, one column right
// +1, so the diagonals are +-7 and +-9.
inline constexpr std::array<int, 8> DirectionOffsets = {1,  -1, WideStride,       -WideStride, WideStride + 1,
                                                        -(WideStride + 1), WideStride - 1, -(WideStride - 1)};

// Calls `f(i)` for i = 0..7 as std::integral_constant, so that DirectionOffsets[i] is a constant
// shift in every call.
template <class TFunc>
constexpr void ForEachDirection(TFunc&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::integral_constant<std::size_t, I>{}), ...);
    }(std::make_index_sequence<8>{});
}

// The squares next to any square of `s`.
constexpr TWide WideAround(TWide s) {
    TWide around = 0;
    ForEachDirection([&](auto i) { around |= Shift<DirectionOffsets[decltype(i)::value]>(s); });
    return around & WideSquares;
}

constexpr std::array<TWide, 64> MakeWideNeighbours() {
    std::array<TWide, 64> t{};
    for (int b = 0; b < 64; ++b)
        if ((WideSquares >> b & 1) != 0) t[static_cast<std::size_t>(b)] = WideAround(TWide{1} << b);
    return t;
}

// The squares next to each square, by bit of the row-padded word (zero for guard bits).
inline constexpr std::array<TWide, 64> WideNeighbours = MakeWideNeighbours();

// The position mirrored across the diagonal c3-h8: the square (row, column) goes to (column, row).
// The goal corner is its own mirror and the moves of a mirrored position are the mirrored moves,
// so a position and its mirror lie at the same distance. Three exchanges of bit blocks transpose
// the 8x8 word.
static_assert(WideStride == 8 && Files == Ranks, "the transpose below is the one of a square 8x8 word");
constexpr TWide MirrorWide(TWide x) {
    TWide t = 0x0F0F0F0F00000000ULL & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (x ^ (x << 7));
    x ^= t ^ (t >> 7);
    return x;
}

constexpr std::array<std::uint8_t, 64> MakeMirrorBits() {
    std::array<std::uint8_t, 64> t{};
    for (int b = 0; b < 64; ++b)
        t[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(std::countr_zero(MirrorWide(TWide{1} << b)));
    return t;
}

// The bit that each bit of the row-padded word goes to in the mirror.
inline constexpr std::array<std::uint8_t, 64> MirrorBits = MakeMirrorBits();

}  // namespace kvorlan
