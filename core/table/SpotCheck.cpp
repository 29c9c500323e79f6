/*
 * Runs the local check over a fixed set of positions, reusing one successor list, and returns the
 * first failing index with its verdict.
 */
#include "table/SpotCheck.h"

#include <memory>

#include "puzzle/Board.h"
#include "table/LevelCheck.h"

namespace kvorlan {

TSpotResult SpotCheck(const TDistanceSource& base) {
    auto list = std::make_unique<TSuccessorList>();
    if (TLevelVerdict fault = LocalFault(GoalBoard(), base, *list); !fault.Sound()) return {GoalIndex, fault};
    for (int k = 0; k < SpotCount; ++k) {
        TBoard position;
        IndexToPos(SpotIndex(k), position);
        if (TLevelVerdict fault = LocalFault(position, base, *list); !fault.Sound()) return {SpotIndex(k), fault};
    }
    // The default Index of -1 is what Sound() reads as a pass.
    return {};
}

}  // namespace kvorlan
