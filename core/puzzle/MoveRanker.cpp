/*
 * Builds at compile time the table from which TMoveRanker reads each piece's share of an index.
 */
#include "puzzle/MoveRanker.h"

namespace kvorlan {

namespace {

constexpr std::array<std::array<std::int32_t, 64>, PieceCount + 2> MakeWideIndexTerms() {
    // Bits that stand for no square are never written and stay zero.
    std::array<std::array<std::int32_t, 64>, PieceCount + 2> t{};
    for (int j = 1; j <= PieceCount; ++j)
        for (int o = 0; o < SquareCount; ++o)
            t[static_cast<std::size_t>(j)][static_cast<std::size_t>(WideBit(o))] = IndexTerm(j, o);
    return t;
}

}  // namespace

constinit const std::array<std::array<std::int32_t, 64>, PieceCount + 2> WideIndexTerms = MakeWideIndexTerms();

}  // namespace kvorlan
