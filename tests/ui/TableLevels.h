#pragma once
// The one correct table's positions per distance, 0 to 15, as `kvorlan-cli stats` prints them.

#include <cstdint>
#include <vector>

namespace kvorlan::test {

inline const std::vector<std::uint64_t> TableLevels = {
    1,         26,         395,        4'622,      43'112,     302'509,   1'557'518, 5'745'418,
    14'576'612, 24'309'440, 25'503'725, 15'895'969, 5'339'474, 821'404,   42'705,    350};

}  // namespace kvorlan::test
