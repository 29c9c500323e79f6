#pragma once
// The advisor's answer for one position: its distance, every move with the game's total after it
// (best first, in the exchange-sort order the window shows) and the best total on each piece.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "table/DistanceSource.h"
#include "puzzle/MoveGen.h"

namespace kvorlan {

// One row of the move table: the move text and the score, the distance after the move plus one,
// with the cells the move leaves and lands on, so that playing or outlining a row never reads the
// squares back out of its text.
struct TMoveRow {
    std::string Move;
    int Score = 0;
    int From = -1;
    int To = -1;
    friend bool operator==(const TMoveRow&, const TMoveRow&) = default;
};

// Writes a row as "move=score" (for test messages).
inline std::ostream& operator<<(std::ostream& os, const TMoveRow& row) { return os << row.Move << '=' << row.Score; }

// The best score reachable by moving the piece on `Cell`.
struct TPieceMark {
    int Cell = 0;
    int Best = 0;
    friend bool operator==(const TPieceMark&, const TPieceMark&) = default;
};

// The advisor's whole answer: what the window shows for a position and what the terminal tool
// prints for it.
struct TAdvice {
    TBoard Position{};             // the position evaluated
    bool NinePieces = false;       // false: the board does not hold nine pieces; nothing else is set
    std::int32_t Index = -1;       // the position's index
    int Distance = 0;              // its stored distance
    std::vector<TMoveRow> Rows;    // one row per list entry, sorted as the window shows them
    std::vector<TPieceMark> Marks; // pieces that can move, in increasing cell order
};

// Sorts rows by score, ascending, with the exchange sort whose order among equal scores the
// window shows: for a < b, rows a and b swap whenever score(a) > score(b).
void ExchangeSort(std::vector<TMoveRow>& rows);

// Evaluates `position`: generates its moves into `list` and reads every distance from `base`.
TAdvice Advise(const TBoard& position, const TDistanceSource& base, TSuccessorList& list = Successors);

}  // namespace kvorlan
