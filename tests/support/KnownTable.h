#pragma once
// What is known of the one correct distance table, independently of the builder: the positions
// first reached at each distance, the rows the builder reports for them, and the SHA-256 of the
// file. The tests compare builds, the window and the terminal tool with these figures.

#include <cstdint>
#include <vector>

namespace kvorlan::test {

// Positions at each distance, distance 0 first; they sum to 94,143,280, every position.
inline const std::vector<std::int64_t> KnownLevelCounts = {
    1,          26,         395,        4'622,     43'112,  302'509, 1'557'518, 5'745'418,
    14'576'612, 24'309'440, 25'503'725, 15'895'969, 5'339'474, 821'404, 42'705,  350};

// The level rows of a whole build, level 1 first, as the window's table shows them: the row of
// level 1 holds the goal corner with its 26 neighbours, 27; every later row the positions first
// reached on its level; the last row, of the pass that found nothing, 0. They sum to 94,143,280.
inline const std::vector<std::int64_t> KnownLevelRows = {
    27,         395,        4'622,      43'112,    302'509, 1'557'518, 5'745'418, 14'576'612,
    24'309'440, 25'503'725, 15'895'969, 5'339'474, 821'404, 42'705,    350,       0};

// The SHA-256 of the correct database file.
inline constexpr const char* KnownSignature = "2b0d00d3fbc1f3092a0628667b5f5e3837a48bc4e1f47faf4ca6995f60fe43eb";

}  // namespace kvorlan::test
