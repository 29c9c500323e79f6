#pragma once
// The board view: draws a position onto a canvas and maps presses on the drawn board to squares.

#include <QPoint>

#include "puzzle/Board.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace kvorlan {

// Colour of the dark squares and of every outline.
inline constexpr TColor DarkSquareColor = 0x00608080;
// Colour of the light squares.
inline constexpr TColor LightSquareColor = clSilver;
// Colour of a piece.
inline constexpr TColor PieceColor = 0x00004080;
// Colour of the line around the goal corner.
inline constexpr TColor CornerColor = clRed;
// Background of the rank and file labels.
inline constexpr TColor LabelColor = clBtnFace;
// Colour of the ring around the start and end squares of the move selected in the table: green,
// which no square, piece, mark, label or line of the board uses.
inline constexpr TColor MoveOutlineColor = 0x0000C800;
// Width of that ring, drawn inside the square's outline and clear of the piece.
inline constexpr int MoveOutlineWidth = 3;

// The window draws the board with its top-left corner here and squares this many pixels wide.
inline constexpr int BoardLeft = 10;
inline constexpr int BoardTop = 10;
inline constexpr int CellSize = 40;

// The top-left corner of the square at `cell` on a board drawn at (x0, y0) with squares `s` pixels
// wide, rank 3 at the bottom; by default the window's board.
constexpr QPoint SquareCorner(int cell, int x0 = BoardLeft, int y0 = BoardTop, int s = CellSize) {
    return {x0 + s * CellColumn(cell), y0 + s * (Ranks - 1 - CellRow(cell))};
}

// Draws `position` with its top-left corner at (x0, y0) and squares `s` pixels wide: the squares,
// the pieces, the frame, the line around the goal corner and the rank and file labels. The
// canvas's pen and brush colours are left as they were.
void DrawBoard(TCanvas& canvas, int x0, int y0, const TBoard& position, int s);

// Draws the move outline's ring inside the square at `cell` of the board drawn at (x0, y0) with
// squares `s` pixels wide. The canvas's pen colour is left as it was.
void DrawSquareOutline(TCanvas& canvas, int x0, int y0, int cell, int s);

// The cell under the client point (x, y) of the window's board, or -1 when the point is not on it.
// The 10-pixel margins left of and above the board count as its first column and top row.
int BoardCellAt(int x, int y);

}  // namespace kvorlan
