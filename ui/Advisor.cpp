#include "Advisor.h"

#include "BoardView.h"
#include "Texts.h"

namespace kvorlan {

QPoint MarkOrigin(int cell, int best) {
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

void ShowMoveRows(TStringGrid& grid, const std::vector<TMoveRow>& rows) {
    grid.SetRowCount(static_cast<int>(rows.size()));
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        const TMoveRow& row = rows[static_cast<std::size_t>(k)];
        grid.SetCell(0, k, QString::fromStdString(row.Move));
        grid.SetCell(1, k, QString::number(row.Score));
    }
}

}  // namespace kvorlan
