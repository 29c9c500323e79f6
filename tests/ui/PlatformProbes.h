#pragma once
// What the platform tests need beyond what the window uses: a canvas that also fills without an
// outline, measures text and shows its pen position, and a grid whose cells can be edited.

#include <QFontMetrics>

#include "platform/Canvas.h"
#include "platform/StringGrid.h"

namespace kvorlan::test {

class TProbeCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;

    // Fills the rectangle with the brush, without an outline: an outline in the brush colour.
    void FillRect(int x1, int y1, int x2, int y2) {
        const TColor pen = PenColor;
        PenColor = BrushColor;
        Rectangle(x1, y1, x2, y2);
        PenColor = pen;
    }
    // The size of the cell TextOut fills for `text`.
    int TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }
    int TextHeight(const QString&) const { return QFontMetrics(Font).height(); }
    QPoint PenPos() const { return Pen(); }
};

// Lets the cells that the model allows to be edited be edited in place; the window's table is
// never edited.
inline constexpr TGridOptions goEditing = 1u << 6;

class TProbeGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;

    void SetOptions(TGridOptions options) {
        TStringGrid::SetOptions(options & ~goEditing);
        if ((options & goEditing) == 0) return;
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    }
};

}  // namespace kvorlan::test
