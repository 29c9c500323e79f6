#pragma once
// The distances of the positions nearest the goal corner, from the plain reference builder's
// first levels: exact up to NearGoalLevels, 99 beyond. A position at NearGoalLevels - 1 or less
// has all its successors within the table (a move changes the distance by one at most), so lines
// through such positions pass every consistency check a reader makes.

#include <array>
#include <vector>
#include <cstdint>
#include <filesystem>
#include <string>

#include "table/Advice.h"
#include "table/Store.h"

namespace kvorlan::test {

// The levels built: some 48,000 positions, in about a second.
inline constexpr int NearGoalLevels = 4;

// The positions first reached on levels 0 .. NearGoalLevels, counted by hand-checked runs of the
// reference: the goal, its 26 successors, and so on.
inline constexpr std::array<std::int64_t, NearGoalLevels + 1> NearGoalCounts = {1, 26, 395, 4'622, 43'112};
// The same levels as the window's table rows: level 1's row counts the goal with its 26
// neighbours, and a build held to NearGoalLevels levels makes no final empty row.
inline const std::vector<std::int64_t> NearGoalRows = {27, 395, 4'622, 43'112};

// The table, built on first use and kept for the rest of the process.
const TBuf& NearGoalTable();

// The distance of `position` in the table.
int NearGoalDistance(const TBoard& position);

// The table as the advisor reads distances.
class TNearGoalSource final : public TDistanceSource {
public:
    std::uint8_t Distance(std::int32_t index) const override { return NearGoalTable()[index]; }
};

// A move from `position` (at NearGoalLevels - 1 or less) that does not bring the goal nearer, in
// the move list's notation ("e6d5"), found from the table; `after` gets the distance it leads to.
// Empty when every move is best.
std::string NearGoalLosingMove(const TBoard& position, int* after = nullptr);

// Writes the table as a database file of one byte per position.
void WriteNearGoalBase(const std::filesystem::path& path);

}  // namespace kvorlan::test
