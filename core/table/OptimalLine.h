#pragma once
// Optimal lines to the goal corner, each position on the way proved by its neighbourhood.

#include <cstdint>
#include <string>
#include <vector>

#include "table/BaseView.h"
#include "table/DistanceSource.h"
#include "puzzle/MoveGen.h"

namespace kvorlan {

// One move of an optimal line and the position it leads to.
struct TLineStep {
    std::string Move;       // move text, "e3f3"
    std::int32_t Index = 0; // index of the position after the move
    int Distance = 0;       // that position's distance
    TBoard After;           // that position
};

// An optimal line from `start` (nine pieces) to the goal corner, as many moves as its stored
// distance: at each position the first move in list order that leads one level nearer, which is
// the move the advisor lists first. Every position on the way is judged with its neighbourhood as
// NeighbourhoodFault judges it, so that neither a number nor the choice among the moves rests on
// an unproved byte; throws TBaseDamaged naming the first fault, so a damaged database never
// yields a wrong line.
std::vector<TLineStep> OptimalLine(const TBoard& start, const TDistanceSource& base, TSuccessorList& list);

}  // namespace kvorlan
