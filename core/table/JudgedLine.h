#pragma once
// A judged line: where it started, every move played from there with its distances and verdict,
// and the hints taken. The one model of a line, as the player plays it in the window and as the
// review reads it. A value, so that each history step holds the line as it stood and going back or
// forward shows its verdicts and counts again.

#include <memory>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/Line.h"

namespace kvorlan {

// The moves that a move from a position at distance `before` to one at `after` costs against the
// best play: 0 when the distance falls by one, 1 when it stays, 2 when it rises by one. Moves can
// be played backwards, so a sound table holds no other difference.
constexpr int LostMoves(int before, int after) { return after - before + 1; }

// One move of a line with the distances before and after it.
struct TJudgedMove {
    TMove Move;
    int Before = 0;
    int After = 0;
    int Lost = 0;  // LostMoves(Before, After)

    friend bool operator==(const TJudgedMove&, const TJudgedMove&) = default;
};

class TJudgedLine {
public:
    TBoard Start = EmptyBoard;  // the position the line starts from
    TBoard End = EmptyBoard;    // the position its moves lead to
    int StartDistance = -1;     // the start's distance; -1 when the line cannot be judged
    int Hints = 0;              // hints shown since the start
    int HintStage = 0;          // what the hint key has shown at End: 0 nothing, 1 the piece, 2 its target too

    // A line starting at `start`, whose distance is `distance` (-1 when it is not known).
    static TJudgedLine StartingAt(const TBoard& start, int distance);

    // True when the moves can be judged: the start's distance was read from a database.
    bool Judged() const { return StartDistance >= 0; }
    // The number of moves played.
    int Made() const { return made_; }
    // Move `k` (0 .. Made() - 1) with its distances and verdict.
    const TJudgedMove& At(int k) const { return (*moves_)[static_cast<std::size_t>(k)]; }
    // The sum of what the moves lost.
    int Lost() const;
    // The distance the line stands at now; 0 when it has reached the goal corner.
    int Distance() const { return made_ == 0 ? StartDistance : At(made_ - 1).After; }
    // The moves without their verdicts, as a line's text lists them.
    std::vector<TMove> MoveList() const;
    // Appends `move`, played from End to `after`, with its distances.
    void Add(const TMove& move, const TBoard& after, int before, int distanceAfter);
    // True when `other` is this line or a line this one continues: the same start, its moves a
    // first part of these.
    bool Extends(const TJudgedLine& other) const;

    friend bool operator==(const TJudgedLine& a, const TJudgedLine& b);

private:
    // The moves, shared by the copies of the line that the history steps hold: each copy sees the
    // first made_ of them, and a move played at the end of the list is appended in place. Copies
    // of a line of n moves so take room for n moves, not for n(n + 1)/2.
    std::shared_ptr<std::vector<TJudgedMove>> moves_;
    int made_ = 0;

    // True when the first made_ moves of `other` are the first ones of these.
    bool SharesMoves(const TJudgedLine& other) const;
};

}  // namespace kvorlan
