/*
 * Passes a position to Advise for evaluation and writes the resulting best scores on the pieces,
 * each placed from its square's corner.
 */
#include "Advisor.h"

#include "BoardView.h"
#include "Texts.h"

namespace kvorlan {

QPoint MarkOrigin(int cell, int best) {
    // A score of 9 starts 16 pixels in, 10 starts 13 pixels in.
    return SquareCorner(cell) + QPoint(best <= 9 ? 16 : 13, 13);
}

void DrawPieceMarks(TCanvas& canvas, const std::vector<TPieceMark>& marks) {
    const TColor brush = canvas.BrushColor;
    const TColor font = canvas.FontColor;
    canvas.BrushColor = MarkBrushColor;
    canvas.FontColor = MarkFontColor;
    for (const TPieceMark& mark : marks) {
        const QPoint at = MarkOrigin(mark.Cell, mark.Best);
        canvas.TextOut(at.x(), at.y(), QString::number(mark.Best));
    }
    canvas.BrushColor = brush;
    canvas.FontColor = font;
}

TAdvice Analyse(const TBoard& position, const TDistanceSource& base) { return Advise(position, base); }

}  // namespace kvorlan
