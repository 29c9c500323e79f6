#pragma once
// The line a player is coached along: where it started, every move played from there with its
// distances and verdict, and the hints taken. A plain value, so that each history step holds the
// line as it stood and going back or forward shows its verdicts and counts again.

#include <vector>

#include "Board.h"
#include "Line.h"
#include "Review.h"

namespace kvorlan {

struct TCoachLine {
    TBoard Start = EmptyBoard;       // the position the line starts from
    TBoard End = EmptyBoard;         // the position its moves lead to
    int StartDistance = -1;          // the start's distance; -1 when the line cannot be judged
    std::vector<TJudgedMove> Moves;  // every move played, in order
    int Hints = 0;                   // hints shown since the start
    int HintStage = 0;               // what the hint key has shown at End: 0 nothing, 1 the piece, 2 its target too

    // A line starting at `start`, whose distance is `distance` (-1 when it is not known).
    static TCoachLine StartingAt(const TBoard& start, int distance);

    // True when the moves can be judged: the start's distance was read from a database.
    bool Judged() const { return StartDistance >= 0; }
    int Made() const { return static_cast<int>(Moves.size()); }
    // The sum of what the moves lost.
    int Lost() const;
    // The distance the line stands at now.
    int Distance() const { return Moves.empty() ? StartDistance : Moves.back().After; }
    // The moves without their verdicts, as a line's text lists them.
    std::vector<TMove> MoveList() const;
    // Appends `move`, played from End to `after`, with its distances.
    void Add(const TMove& move, const TBoard& after, int before, int distanceAfter);
    // True when `other` is this line or a line this one continues: the same start, its moves a
    // first part of these.
    bool Extends(const TCoachLine& other) const;

    friend bool operator==(const TCoachLine&, const TCoachLine&) = default;
};

}  // namespace kvorlan
