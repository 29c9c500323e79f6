#include "table/SpotCheck.h"

#include <memory>

#include "puzzle/Board.h"
#include "table/LevelCheck.h"

namespace kvorlan {

TSpotResult SpotCheck(const TDistanceSource& base) {
    auto list = std::make_unique<TSuccessorList>();
    if (std::string fault = LocalFault(GoalBoard(), base, *list); !fault.empty()) return {GoalIndex, fault};
    for (int k = 0; k < SpotCount; ++k) {
        TBoard position;
        IndexToPos(SpotIndex(k), position);
        if (std::string fault = LocalFault(position, base, *list); !fault.empty()) return {SpotIndex(k), fault};
    }
    return {};
}

}  // namespace kvorlan
