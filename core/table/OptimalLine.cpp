#include "table/OptimalLine.h"

#include <stdexcept>

#include "table/LevelCheck.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

std::vector<TLineStep> OptimalLine(const TBoard& start, const TDistanceSource& base, TSuccessorList& list) {
    if (CountPieces(start) != PieceCount) throw std::invalid_argument("kvorlan::OptimalLine");
    std::vector<TLineStep> line;
    TBoard p = start;
    // Each step lowers the distance by exactly one, so the loop ends after as many moves as the
    // start's distance.
    for (;;) {
        if (const TLevelVerdict fault = NeighbourhoodFault(p, base, list); !fault.Sound()) throw TBaseDamaged(fault);
        const int distance = base.Distance(PosToIndex(p));
        // ValueFault lets a 0 stand only at the goal's index, so the line ends on the goal.
        if (distance == 0) break;
        // The check proved that some move leads one level nearer.
        TLineStep step;
        for (int k = 0; k < list.Count; ++k) {
            step.Index = PosToIndex(list[k]);
            if (base.Distance(step.Index) != distance - 1) continue;
            step.Move = MoveText(p, list[k]);
            step.Distance = distance - 1;
            step.After = list[k];
            break;
        }
        line.push_back(step);
        p = step.After;
    }
    return line;
}

}  // namespace kvorlan
