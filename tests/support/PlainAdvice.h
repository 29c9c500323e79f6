#pragma once
// The advice for a position worked out the plain way from the distances of its successors, with
// no part of the advisor: the tests hold what the window and the terminal tool show to it.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/Board.h"

namespace kvorlan::test {

// What the advice for one position is.
struct TPlainAdvice {
    int Distance = 0;
    // Every list entry as (move text, distance after the move + 1), sorted by that score with the
    // exchange sort the window's table uses, so that equal scores stand in its order.
    std::vector<std::pair<std::string, int>> Rows;
    // For each piece that can move, in increasing cell order, (its square, its best score).
    std::vector<std::pair<std::string, int>> Marks;
};

// The advice for `position` (nine pieces) when `distanceAt(index)` is the distance of each index.
TPlainAdvice PlainAdvice(const TBoard& position, const std::function<int(std::int32_t)>& distanceAt);

}  // namespace kvorlan::test
