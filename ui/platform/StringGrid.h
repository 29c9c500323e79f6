#pragma once
// A grid of text cells in the manner of a string grid: cell texts by column and row, the row
// count, column widths, one row height and a set of options. It is a view without headers of a
// model that holds the cells; the grid reads them from it.

#include <QString>
#include <QTableView>
#include <cstdint>

namespace kvorlan {

// Options of a string grid. The grid has no fixed rows or columns, so the fixed-line options only
// record the setting, and column sizing, which works by dragging the lines of a fixed row, has
// nothing to drag.
enum TGridOption : std::uint32_t {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,   // lines between the columns
    goHorzLine = 1u << 3,   // lines between the rows
    goRangeSelect = 1u << 4,  // a rectangle of cells can be selected by dragging or with Shift
    goColSizing = 1u << 5,
};

using TGridOptions = std::uint32_t;

// The grid. Cells are addressed column first, as Cell(column, row). The rows and columns are the
// model's (none before setModel).
class TStringGrid : public QTableView {
public:
    // A grid on `parent` at (left, top), `width` by `height` pixels.
    TStringGrid(QWidget* parent, int left, int top, int width, int height);

    int ColCount() const;
    int RowCount() const;
    // The width of column `column` in pixels, its grid line included.
    int ColWidth(int column) const { return columnWidth(column); }
    void SetColWidth(int column, int width) { setColumnWidth(column, width); }
    // Sets the height of every row in pixels, its grid line included.
    void SetDefaultRowHeight(int height);
    // The text the model gives the cell at (column, row); empty for a cell without one.
    QString Cell(int column, int row) const;
    // The current cell's row and column; -1 while there is none.
    int CurrentRow() const { return currentIndex().row(); }
    int CurrentColumn() const { return currentIndex().column(); }
    // Makes (column, row) the current cell, selecting it as a click would; (-1, -1) for none.
    void SetCurrentCell(int column, int row);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);

private:
    TGridOptions options_ = 0;
};

}  // namespace kvorlan
