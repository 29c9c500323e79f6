#pragma once
// The incremental ranker: the indices of all successors of one position from a few sums prepared
// once per position, instead of a full rank per successor.

#include <array>
#include <bit>
#include <cstdint>

#include "puzzle/BitLayout.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

// The share of the index carried by the piece of rank j (1..9, counted from the lowest square) on
// bit b of the row-padded word, so that the index of a position is the sum over its nine pieces.
// Rows 0 and 10 are zero, so that a rank one below or above the range reads nothing.
extern const std::array<std::array<std::int32_t, 64>, PieceCount + 2> WideIndexTerms;

// Ranks the successors of one position: after SetPosition(p) and SetPiece(from), Rank(b) is
// RankWide of p with its piece on bit `from` moved to the empty bit b, at the cost of a popcount
// and three loads. Moving a piece shifts the rank of the pieces between its start and its target
// by one; the position's terms at the ranks j - 1, j and j + 1 are summed once per position, so
// that each piece needs only two additions and each target one formula of two, chosen by the
// side of the start it lies on.
class TMoveRanker {
public:
    void SetPosition(TWide position) {
        position_ = position;
        TWide m = position;
        int b = PopLowest(m);
        same_[1] = Term(1, b);
        total_ = same_[1];
        up_[0] = 0;
        up_[1] = Term(2, b) - same_[1];
        down_[0] = down_[1] = 0;
        for (int j = 2; j <= PieceCount; ++j) {
            b = PopLowest(m);
            const std::int32_t t = Term(j, b);
            same_[static_cast<std::size_t>(j)] = t;
            total_ += t;
            up_[static_cast<std::size_t>(j)] = up_[static_cast<std::size_t>(j - 1)] + Term(j + 1, b) - t;
            down_[static_cast<std::size_t>(j)] = down_[static_cast<std::size_t>(j - 1)] + Term(j - 1, b) - t;
        }
    }

    // Prepares the moves of the piece on bit `from` of the position set last.
    void SetPiece(int from) {
        from_ = from;
        // The piece's rank q; the eight others keep theirs or move by one towards the gap.
        const int q = std::popcount(position_ & ((TWide{1} << from) - 1)) + 1;
        const std::int32_t kept = total_ - same_[static_cast<std::size_t>(q)];
        belowBase_ = kept + up_[static_cast<std::size_t>(q - 1)];
        aboveBase_ = kept - down_[static_cast<std::size_t>(q)];
    }

    // The index of the position with the piece moved to the empty bit `b`.
    std::int32_t Rank(int b) const { return b < from_ ? RankBelow(b) : RankAbove(b); }

    // Rank for a target below the piece's start: the c pieces below it keep their ranks, those
    // between it and the start move up by one.
    std::int32_t RankBelow(int b) const {
        const int c = std::popcount(position_ & ((TWide{1} << b) - 1));
        return belowBase_ - up_[static_cast<std::size_t>(c)] + Term(c + 1, b);
    }

    // Rank for a target above the piece's start: of the c pieces below it (the moved one among
    // them), those above the start move down by one.
    std::int32_t RankAbove(int b) const {
        const int c = std::popcount(position_ & ((TWide{1} << b) - 1));
        return aboveBase_ + down_[static_cast<std::size_t>(c)] + Term(c, b);
    }

    // Calls `visit(b, index)` for every bit b of `targets` (empty squares the piece set last
    // reaches), the targets below its start first; stops when `visit` returns true. Splitting the
    // targets by side spares each one the choice of formula.
    template <class TVisit>
    bool ForEachRank(TWide targets, TVisit&& visit) const {
        TWide below = targets & ((TWide{1} << from_) - 1);
        TWide above = targets & ~below;
        while (below != 0) {
            const int b = PopLowest(below);
            if (visit(b, RankBelow(b))) return true;
        }
        while (above != 0) {
            const int b = PopLowest(above);
            if (visit(b, RankAbove(b))) return true;
        }
        return false;
    }

private:
    static std::int32_t Term(int j, int b) {
        return WideIndexTerms[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
    }

    TWide position_ = 0;
    std::int32_t total_ = 0;
    std::array<std::int32_t, PieceCount + 1> same_{};
    std::array<std::int32_t, PieceCount + 1> up_{};    // up_[m]: sum over j <= m of T(j+1) - T(j)
    std::array<std::int32_t, PieceCount + 1> down_{};  // down_[m]: sum over 2 <= j <= m of T(j-1) - T(j)
    int from_ = 0;
    std::int32_t belowBase_ = 0;
    std::int32_t aboveBase_ = 0;
};

}  // namespace kvorlan
