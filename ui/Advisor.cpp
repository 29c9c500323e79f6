#include "Advisor.h"

#include <QString>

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

std::vector<TPieceMark> Analyse(const TBoard& position, const TDistanceSource& base, TFormBase& window,
                                TStringGrid& grid) {
    const TAdvice advice = Advise(position, base);
    if (!advice.NinePieces) {
        window.SetCaption(NotNinePiecesText());
        return {};
    }
    window.SetCaption(QString::number(advice.Distance));
    grid.SetRowCount(static_cast<int>(advice.Rows.size()));
    for (int k = 0; k < static_cast<int>(advice.Rows.size()); ++k) {
        const TMoveRow& row = advice.Rows[static_cast<std::size_t>(k)];
        grid.SetCell(0, k, QString::fromStdString(row.Move));
        grid.SetCell(1, k, QString::number(row.Score));
    }
    DrawPieceMarks(window.Canvas, advice.Marks);
    return advice.Marks;
}

}  // namespace kvorlan
