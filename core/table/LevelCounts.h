#pragma once
// The table's own histogram: how many positions lie at each distance from the goal corner.

#include <cstdint>
#include <vector>

#include "table/Store.h"

namespace kvorlan {

struct TLevelCounts {
    // Positions per distance, from 0 to the farthest distance the store holds.
    std::vector<std::uint64_t> Levels;
    // Positions whose distance the store does not know (UnknownDistance).
    std::uint64_t Unknown = 0;
};

// Counts every position of `store`, group by group.
TLevelCounts CountLevels(const THuf& store);

}  // namespace kvorlan
