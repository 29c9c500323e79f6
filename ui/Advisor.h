#pragma once
// The move advisor's display: the advice for the board, and how the window shows it: the distance
// in the caption, the moves with their scores in the table (MoveTableModel) and the best score on
// each piece.

#include <QPoint>
#include <QString>
#include <vector>

#include "table/Advice.h"
#include "puzzle/Board.h"
#include "BoardView.h"
#include "platform/Canvas.h"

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

// Evaluates `position` with the distances of `base`: with nine pieces its distance, one row per
// move (move text, score, cells), best first, and the marks; otherwise only that the count is
// wrong.
TAdvice Analyse(const TBoard& position, const TDistanceSource& base);

}  // namespace kvorlan
