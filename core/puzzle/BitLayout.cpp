#include "puzzle/BitLayout.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvorlan {

namespace {

// The squares of `cells`, whose bit k tells whether cell FirstCell + k holds a piece: each row's
// six squares, without the off-board cell that follows them.
constexpr TMask SquaresOfCells(std::uint64_t cells) {
    TMask m = 0;
    for (int row = 0; row < Ranks; ++row) m |= ((cells >> (Stride * row)) & RowBits) << (Files * row);
    return m;
}

}  // namespace

#if defined(__SSE2__)

// Cells FirstCell.. FirstCell + 47 are compared with a piece sixteen at a time: four compares,
// packed to sixteen bytes, give sixteen bits in one movemask. Without a branch per square, since
// which squares hold a piece is random, and several times faster than a compare per square (the
// successor lists convert every entry).
static_assert(FirstCell + 47 <= HighestCell, "the last sixteen cells read lie inside the board");
static_assert(LastCell < FirstCell + 48, "the cells read cover every square");

TMask BoardToMask(const TBoard& board) {
    const std::int32_t* cell = &board[FirstCell];
    const __m128i piece = _mm_set1_epi32(Piece);
    const auto isPiece = [&](int k) {
        return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell + k)), piece);
    };
    std::uint64_t cells = 0;
    for (int k = 0; k < 48; k += 16) {
        // Each compare gives 0 or -1 per cell, which the saturating packs keep as 0 or -1.
        const __m128i low = _mm_packs_epi32(isPiece(k), isPiece(k + 4));
        const __m128i high = _mm_packs_epi32(isPiece(k + 8), isPiece(k + 12));
        cells |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)))) << k;
    }
    return SquaresOfCells(cells);
}

#else

TMask BoardToMask(const TBoard& board) {
    // Without a branch per square: which squares hold a piece is random, and the mispredictions
    // cost three times the work (measured on successor lists).
    std::uint64_t cells = 0;
    for (int k = 0; k <= LastCell - FirstCell; ++k)
        cells |= static_cast<std::uint64_t>(board[FirstCell + k] == Piece) << k;
    return SquaresOfCells(cells);
}

#endif

void MaskToBoard(TMask mask, TBoard& board) {
    board = EmptyBoard;
    while (mask != 0) board[OrdinalToCell(PopLowest(mask))] = Piece;
}

}  // namespace kvorlan
