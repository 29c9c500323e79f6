/*
 * Grows a line move by move: Add appends a judged move and advances End, while the lost total is
 * summed from Moves on each call and so cannot drift.
 */
#include "Coach.h"

#include <algorithm>

namespace kvorlan {

TCoachLine TCoachLine::StartingAt(const TBoard& start, int distance) {
    TCoachLine line;
    line.Start = line.End = start;
    line.StartDistance = distance;
    return line;
}

int TCoachLine::Lost() const {
    int lost = 0;
    for (const TJudgedMove& m : Moves) lost += m.Lost;
    return lost;
}

std::vector<TMove> TCoachLine::MoveList() const {
    std::vector<TMove> moves;
    for (const TJudgedMove& m : Moves) moves.push_back(m.Move);
    return moves;
}

void TCoachLine::Add(const TMove& move, const TBoard& after, int before, int distanceAfter) {
    Moves.push_back({move, before, distanceAfter, LostMoves(before, distanceAfter)});
    End = after;
    // The stage describes End, which has just changed; the Hints total stays.
    HintStage = 0;
}

bool TCoachLine::Extends(const TCoachLine& other) const {
    // The size test must precede std::equal, which reads as many of these moves as other has.
    return Start == other.Start && other.Moves.size() <= Moves.size() &&
           std::equal(other.Moves.begin(), other.Moves.end(), Moves.begin());
}

}  // namespace kvorlan
