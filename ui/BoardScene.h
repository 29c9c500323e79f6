#pragma once
// What the board's area shows, as one value: the window composes it from its state and the board
// widget draws it, and nothing else.

#include <QString>
#include <vector>

#include "puzzle/Board.h"
#include "puzzle/MoveGen.h"
#include "table/Advice.h"
#include "platform/Color.h"

namespace kvorlan {

// One picture of the board's area. Each square ring is absent with its cells at -1.
struct TBoardScene {
    // The position drawn: the game's, or the builder's while a build runs.
    TBoard Board = EmptyBoard;
    // The area's background, the window's colour (under the labels and the note line).
    TColor Background = clBtnFace;
    // The piece picked in play mode, waiting for its target.
    int Picked = -1;
    // The squares the hint has shown: the best move's piece, then its target too.
    TMoveCells Hint;
    // After a wrong answer to an exercise, a best move of it.
    TMoveCells Answer;
    // The move of the table's selected row.
    TMoveCells Outline;
    // The best score written on each piece.
    std::vector<TPieceMark> Marks;
    // The line under the board, whole: the widget cuts it short to its width. Empty for none.
    QString NoteLine;

    friend bool operator==(const TBoardScene&, const TBoardScene&) = default;
};

}  // namespace kvorlan
