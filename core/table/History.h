#pragma once
// The steps the shown position went through: each holds the position and everything shown for it
// (the caption's statement, the table's rows and selection, the line played), so that going back
// or forward shows it again exactly as it was.

#include <cstddef>
#include <deque>
#include <vector>

#include "puzzle/Board.h"
#include "table/Advice.h"
#include "table/Builder.h"
#include "table/JudgedLine.h"

namespace kvorlan {

// What the caption says, as a value the window words when it shows it, so that a history step
// holds no caption text: the start-up's mark, a build's progress, the distance, or why there is
// none.
struct TShownCaption {
    enum class TKind {
        Initial,          // the mark of a window whose start-up has not shown anything else
        BuildProgress,    // a build's progress report, Progress
        Distance,         // the distance of the position, Distance
        NotNinePieces,    // the board holds other than nine pieces
        NoDatabase,       // no sound table to read a distance from
        DamagedPosition,  // the table is damaged around the position
    };
    TKind Kind = TKind::Initial;
    int Distance = 0;
    TBuildStatus Progress;
};

// The move table's current cell and selected ranges, as the step left them.
struct TTableSelection {
    struct TRange {
        int Left = 0, Top = 0, Width = 0, Height = 0;  // columns from Left, rows from Top
    };
    int CurrentRow = -1;  // -1 for no current cell
    int CurrentColumn = -1;
    std::vector<TRange> Selected;
};

// A position and its display, so that the table, the marks and the outline are drawn again from
// it. After a board without nine pieces the advice is still the one of the position before, whose
// rows the table keeps; before the first evaluation the table shows what the start-up left (the
// build's levels).
struct TShownPosition {
    TBoard Board{};
    TShownCaption Caption;
    TAdvice Advice;                 // the last advice: the table's rows and, if of Board, the marks
    bool TableHoldsAdvice = false;  // the table shows Advice's rows, not the start-up's table
    TTableSelection Table;          // the table's current cell and selection
    TJudgedLine Line;               // the line played up to this position, with its verdicts
};

// The steps in the order they were shown, with the one shown now. A step recorded after going
// back drops the steps ahead of it.
class THistory {
public:
    // More steps than this drop the oldest: a step holds a whole advice, and a long session of
    // keystrokes must not grow without bound.
    static constexpr std::size_t MaxSteps = 10'000;

    // True before the first step is recorded.
    bool Empty() const { return steps_.empty(); }
    // The number of steps held.
    std::size_t Size() const { return steps_.size(); }
    // Which of them is shown, 0 for the oldest.
    std::size_t Current() const { return current_; }

    // Makes `step` the shown step, right after the one shown until now; the steps ahead go.
    void Record(TShownPosition step);
    // True when there is a step before (after) the one shown.
    bool CanGoBack() const { return current_ > 0; }
    bool CanGoForward() const { return current_ + 1 < steps_.size(); }
    // Moves one step back (forward) and returns it; only when CanGoBack (CanGoForward).
    const TShownPosition& Back() { return steps_[--current_]; }
    const TShownPosition& Forward() { return steps_[++current_]; }
    // Step `k`, 0 for the oldest; only below Size.
    const TShownPosition& At(std::size_t k) const { return steps_[k]; }

private:
    std::deque<TShownPosition> steps_;
    std::size_t current_ = 0;
};

}  // namespace kvorlan
