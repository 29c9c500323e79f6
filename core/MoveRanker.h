#pragma once
// The incremental ranker: the indices of all successors of one position from a few sums prepared
// once per position, instead of a full rank per successor.

#include <array>
#include <bit>
#include <cstdint>

#include "BitLayout.h"
#include "PositionIndex.h"

namespace kvorlan {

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
