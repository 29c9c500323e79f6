#include "MaskMoves.h"

namespace kvorlan {

namespace {

// Builds WideIndexTerms from the binomial table. The last term of the index, o9 - o8 - 1, is split
// between the eighth piece (-o8 - 1) and the ninth (o9).
std::array<std::array<std::int32_t, 64>, PieceCount + 2> MakeWideIndexTerms() {
    const auto C = [](int r, int k) { return Binom[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)]; };
    std::array<std::array<std::int32_t, 64>, PieceCount + 2> t{};
    for (int j = 1; j <= PieceCount; ++j)
        for (int o = 0; o < SquareCount; ++o) {
            std::int32_t v = 0;
            if (j <= 7) v = C(35 - o, 10 - j);
            else if (j == 8) v = C(35 - o, 2) - o - 1;
            else v = o;
            t[static_cast<std::size_t>(j)][static_cast<std::size_t>(o / 6 * 8 + o % 6)] = v;
        }
    return t;
}

}  // namespace

const std::array<std::array<std::int32_t, 64>, PieceCount + 2> WideIndexTerms = MakeWideIndexTerms();

int MaskSuccessors(TMask position, TMask* out) {
    int n = 0;
    ForEachPieceMoves(MaskToWide(position), [&](TWide rest, TWide targets) {
        for (; targets != 0; targets &= targets - 1) out[n++] = WideToMask(rest | (targets & (~targets + 1)));
        return false;
    });
    return n;
}

}  // namespace kvorlan
