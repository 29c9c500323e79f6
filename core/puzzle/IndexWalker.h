#pragma once
// Positions visited in increasing index order, as the whole-table passes do.

#include <bit>
#include <cstdint>

#include "puzzle/BitLayout.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

// The positions of increasing indices. The indices that share their five lowest pieces form one
// block, and inside a block a position is its head with the tail table's entry for the offset:
// one lookup instead of a whole unranking, whatever the gap. Blocks hold C(35 - o5, 4) positions
// for the fifth piece's ordinal o5: 3,060 and 2,380 at the commonest o5, 17 and 18 (7,282,800
// positions each), so the walks over a level's bitset leave a block rarely. core_bench's
// BM_WalkByWalker against BM_WalkByUnranking: ahead at every gap up to 4,096.
class TIndexWalker {
public:
    // The row-padded position of index `i`; any index may follow any other, but only one in the
    // block of the previous is fast.
    TWide MoveTo(std::int32_t i) {
        if (i >= first_ && i < end_) return head_ | UnrankWideTail(i - first_);
        std::int32_t tail = 0;
        head_ = UnrankWideHead(i, tail);
        const int top = 63 - std::countl_zero(head_);
        const int fifth = top / WideStride * Files + top % WideStride;
        first_ = i - tail;
        end_ = first_ + Binomial(LastOrdinal - fifth, 4);
        return head_ | UnrankWideTail(tail);
    }

private:
    TWide head_ = 0;
    std::int32_t first_ = 0;
    std::int32_t end_ = 0;  // the block [first_, end_) of head_; empty at first
};

}  // namespace kvorlan
