#include "BoardView.h"

#include <QString>

namespace kvorlan {

void DrawBoard(TCanvas& canvas, int x0, int y0, const TBoard& position, int s) {
    const TColor brush = canvas.BrushColor;
    const TColor pen = canvas.PenColor;
    canvas.PenColor = DarkSquareColor;
    canvas.BrushColor = LightSquareColor;

    const int m = s / 8;
    for (int i = FirstCell; i <= LastCell; ++i) {
        if (!IsSquare(i)) continue;
        const int row = CellRow(i);        // 0 = rank 3, drawn at the bottom
        const int column = CellColumn(i);  // 0 = file c
        canvas.BrushColor = (row + column) % 2 != 0 ? DarkSquareColor : LightSquareColor;
        // Each square reaches one pixel into its right and lower neighbours, so that neighbours
        // share their border line.
        const int fromTop = Ranks - 1 - row;
        canvas.Rectangle(x0 + s * column, y0 + s * fromTop, x0 + s * (column + 1) + 1, y0 + s * (fromTop + 1) + 1);
        if (position[i] == Piece) {
            canvas.BrushColor = PieceColor;
            canvas.Ellipse(x0 + s * column + m, y0 + s * fromTop + m, x0 + s * (column + 1) - m,
                           y0 + s * (fromTop + 1) - m);
        }
    }

    const int width = Files * s, height = Ranks * s;
    canvas.MoveTo(x0 - 1, y0 + height);
    canvas.LineTo(x0 + width, y0 + height);
    canvas.LineTo(x0 + width, y0 - 1);
    canvas.LineTo(x0 - 1, y0 - 1);
    canvas.LineTo(x0 - 1, y0 + height);

    // The goal corner's left and lower edges.
    canvas.PenColor = CornerColor;
    canvas.MoveTo(x0 + (Files - GoalSide) * s, y0);
    canvas.LineTo(x0 + (Files - GoalSide) * s, y0 + GoalSide * s);
    canvas.LineTo(x0 + width, y0 + GoalSide * s);

    canvas.BrushColor = LabelColor;
    for (int j = 0; j < Ranks; ++j)
        canvas.TextOut(x0 + width + 5, y0 + s * j + 10, QString(QChar(FirstRankName + Ranks - 1 - j)));
    for (int j = 0; j < Files; ++j) canvas.TextOut(x0 + s * j + 15, y0 + height + 5, QString(QChar(FirstFileName + j)));

    canvas.PenColor = pen;
    canvas.BrushColor = brush;
}

void DrawSquareOutline(TCanvas& canvas, int x0, int y0, int cell, int s) {
    const TColor pen = canvas.PenColor;
    canvas.PenColor = MoveOutlineColor;
    const QPoint corner = SquareCorner(cell, x0, y0, s);
    const int left = corner.x(), top = corner.y();
    // Ring k runs k + 1 pixels inside the square's outline; each closed polyline draws its pixels once.
    for (int k = 1; k <= MoveOutlineWidth; ++k) {
        const int x1 = left + k, y1 = top + k, x2 = left + s - k, y2 = top + s - k;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y1);
        canvas.LineTo(x2, y2);
        canvas.LineTo(x1, y2);
        canvas.LineTo(x1, y1);
    }
    canvas.PenColor = pen;
}

int BoardCellAt(int x, int y) {
    // Integer division truncates towards zero, which folds the margins into the edge squares.
    const int column = (x - BoardLeft) / CellSize;
    const int rowFromTop = (y - BoardTop) / CellSize;
    if (column < 0 || column >= Files || rowFromTop < 0 || rowFromTop >= Ranks) return -1;
    return SquareCell(Ranks - 1 - rowFromTop, column);
}

}  // namespace kvorlan
