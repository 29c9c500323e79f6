#pragma once
// The move advisor's display: evaluates the board after each change and writes the distance into
// the caption, the moves with their scores into the table and the best score onto each piece.

#include <QPoint>
#include <vector>

#include "Advice.h"
#include "Board.h"
#include "BoardView.h"
#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/StringGrid.h"

namespace kvorlan {

// Background of a piece mark (the piece colour) and colour of its digits.
inline constexpr TColor MarkBrushColor = PieceColor;
inline constexpr TColor MarkFontColor = clWhite;

// The top-left corner of the mark with score `best` on the piece at `cell`: two-digit scores start
// three pixels further left, so that they stay centred on the piece.
QPoint MarkOrigin(int cell, int best);

// Writes every mark onto the canvas at MarkOrigin, white on the piece colour; the canvas's brush
// and font colours are left as they were.
void DrawPieceMarks(TCanvas& canvas, const std::vector<TPieceMark>& marks);

// Evaluates `position` with the distances of `base` and writes the result into the window: with
// nine pieces the caption shows the distance, `grid` gets one row per move (move text, score),
// best first, and the marks are drawn; otherwise the caption says that the count is wrong and the
// table keeps its rows. Returns the marks drawn, so that the window can draw them again after a
// repaint until the position changes.
std::vector<TPieceMark> Analyse(const TBoard& position, const TDistanceSource& base, TFormBase& window,
                                TStringGrid& grid);

}  // namespace kvorlan
