#include "StringGrid.h"

#include <QHeaderView>

namespace kvorlan {

TStringGrid::TStringGrid(QWidget* parent, int left, int top, int width, int height) : QTableView(parent) {
    setGeometry(left, top, width, height);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The sizes are set by the program, never derived from the style's or the font's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    // A text wider than its cell is cut at the cell's edge, never shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    // Without a tabs option Tab leaves the grid for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    SetOptions(options_);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    // Rows that were never given a height of their own, which here is all of them, follow it.
    verticalHeader()->setDefaultSectionSize(height);
}

int TStringGrid::ColCount() const { return model() ? model()->columnCount() : 0; }

int TStringGrid::RowCount() const { return model() ? model()->rowCount() : 0; }

QString TStringGrid::Cell(int column, int row) const {
    return model() ? model()->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

void TStringGrid::SetCurrentCell(int column, int row) {
    setCurrentIndex(model() ? model()->index(row, column) : QModelIndex());
}

void TStringGrid::SetOptions(TGridOptions options) {
    options_ = options;
    // The view draws its lines between both rows and columns or not at all.
    setShowGrid((options & (goVertLine | goHorzLine)) != 0);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode((options & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                               : QAbstractItemView::SingleSelection);
    // The window's table shows results; nothing in it is edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace kvorlan
