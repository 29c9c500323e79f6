#pragma once
// Made-up tables that the tests take as correct besides the one correct table: the readers then
// answer from them, in this process and in the kvorlan-cli-standin it starts.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kvorlan::test {

// The environment variable naming a file of stand-in block answers (BlockCount checksums per
// table, one table after another) that kvorlan-cli-standin takes as correct besides the one
// correct table's. kvorlan-cli itself knows no such variable.
inline constexpr const char* StandInVariable = "KVORLAN_TEST_STAND_IN_BLOCKS";

// Takes the made-up table whose block checksums are `sums` as correct, for the readers of this
// process (AcceptTableForTest) and for the kvorlan-cli-standin it starts.
void AcceptTable(std::vector<std::uint32_t> sums);

// AcceptTable for the whole table at `data` (one byte per position).
void AcceptTableAt(const std::uint8_t* data);

}  // namespace kvorlan::test
