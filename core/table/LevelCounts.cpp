#include "table/LevelCounts.h"

#include <array>

namespace kvorlan {

TLevelCounts CountLevels(const THuf& store) {
    std::array<std::uint64_t, 32> counts{};
    const std::uint8_t* data = store.Data();
    // A group of five bytes holds eight slots, the first in the most significant bits; the last
    // group's slots beyond the last position are not positions and are left out.
    for (std::int64_t g = 0; g < HufGroups; ++g) {
        const std::uint8_t* p = data + g * 5;
        const std::uint64_t bits = std::uint64_t{p[0]} << 32 | std::uint64_t{p[1]} << 24 | std::uint64_t{p[2]} << 16 |
                                   std::uint64_t{p[3]} << 8 | p[4];
        const std::int64_t slots = g + 1 < HufGroups ? 8 : PositionCount - g * 8;
        for (int s = 0; s < slots; ++s) ++counts[bits >> (35 - 5 * s) & 31u];
    }
    TLevelCounts result;
    result.Unknown = counts[UnknownDistance];
    int farthest = -1;
    for (int d = 0; d < UnknownDistance; ++d)
        if (counts[static_cast<std::size_t>(d)] > 0) farthest = d;
    result.Levels.assign(counts.begin(), counts.begin() + (farthest + 1));
    return result;
}

}  // namespace kvorlan
