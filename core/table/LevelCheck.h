#pragma once
// The local test that a stored distance agrees with the distances of the positions one move away,
// for one position and for the neighbourhood a move table is read from.

#include <cstdint>

#include "table/DistanceSource.h"
#include "puzzle/MoveGen.h"

namespace kvorlan {

// True for a stored value that can be a distance: the packed store holds 0..30 as themselves and
// keeps 31 for "unknown", so a larger value is never a level.
constexpr bool IsLevel(int value) { return value >= 0 && value < UnknownDistance; }

// What is wrong with one position's stored distance, judged from its successors. Moves can be
// played backwards, so two positions one move apart differ by at most one level, and every
// position but the goal has a successor one level nearer.
enum class TLevelFault {
    None,
    Unreached,    // the position holds 99: the build never reached it
    NotALevel,    // the position holds a value that is no distance (31..255 but 99)
    StrayZero,    // a position other than the goal corner holds 0
    GoalNotZero,  // the goal corner holds something other than 0
    NoPrevious,   // no successor holds distance - 1
    NextTooLow,   // a successor holds less than distance - 1
    NextTooHigh,  // a successor holds more than distance + 1
};

// The number of distinct faults, TLevelFault::None included.
inline constexpr int LevelFaultCount = 8;

// The verdict on one position: the fault, the position and the values it was judged on.
struct TLevelVerdict {
    TLevelFault Fault = TLevelFault::None;
    int Distance = 0;        // the position's stored value
    int Nearest = -1;        // the lowest level among its successors, -1 if none holds a level
    int Farthest = -1;       // the highest level among its successors, -1 if none holds a level
    std::int32_t Index = -1;  // the position judged (-1 in the verdict that all of a check agree)
    bool Sound() const { return Fault == TLevelFault::None; }
};

// The fault that `value` stored for position `index` has on its own, whatever its successors hold:
// Unreached, NotALevel, StrayZero, GoalNotZero or None.
TLevelFault ValueFault(std::int32_t index, int value);

// Judges position `index` holding `distance` whose successors hold the `count` values at `next`.
// Successors holding values that are no level are left out: they are faults of their own.
TLevelVerdict JudgeLevel(std::int32_t index, int distance, const std::uint8_t* next, int count);

// Judges `position` (nine pieces) from its stored distance and its successors' as JudgeLevel does,
// requires every successor's value to pass ValueFault, and the goal corner to hold 0; returns a
// sound verdict when all agree, else the verdict of the first fault. Leaves the position's moves
// in `list`.
TLevelVerdict LocalFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list);

// Judges position `index` from its stored value and every distinct successor's, as verify judges
// each position of a file.
TLevelVerdict JudgePosition(std::int32_t index, const TDistanceSource& base);

// LocalFault with every successor of `position` judged with JudgePosition (before the goal's own
// value is read): each successor's value
// is shown as a move's total, and the values of its own successors are what proves it. A single
// wrong byte anywhere in that neighbourhood that would change any number of the position's move
// table makes some judged position disagree with its moves, so the table is either right or
// refused. Returns a sound verdict or the first fault's; leaves the position's moves in `list`.
TLevelVerdict NeighbourhoodFault(const TBoard& position, const TDistanceSource& base, TSuccessorList& list);

}  // namespace kvorlan
