#pragma once
// Positions visited in increasing index order, as the whole-table passes do.

#include <cstdint>

#include "BitLayout.h"
#include "PositionIndex.h"

namespace kvorlan {

// The positions of increasing indices, found by stepping from the previous one where it is near
// and by unranking otherwise.
class TIndexWalker {
public:
    // Gaps up to which stepping index by index with NextMask is cheaper than one UnrankWide.
    static constexpr std::int32_t StepLimit = 6;

    // The row-padded position of index `i`; any index may follow any other, but only a small
    // step forward is fast.
    TWide MoveTo(std::int32_t i) {
        if (index_ >= 0 && i > index_ && i - index_ <= StepLimit) {
            for (; index_ < i; ++index_) mask_ = NextMask(mask_);
            return MaskToWide(mask_);
        }
        const TWide w = UnrankWide(i);
        index_ = i;
        mask_ = WideToMask(w);
        return w;
    }

private:
    std::int32_t index_ = -1;
    TMask mask_ = 0;
};

}  // namespace kvorlan
