#pragma once
// A grid of text cells in the manner of a string grid: cell texts by column and row, the row
// count, column widths, one row height and a set of options, over a QTableWidget without headers.

#include <QString>
#include <QTableWidget>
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

// The grid. Cells are addressed column first, as Cell(column, row).
class TStringGrid : public QTableWidget {
public:
    // A grid on `parent` at (left, top), `width` by `height` pixels.
    TStringGrid(QWidget* parent, int left, int top, int width, int height);

    int ColCount() const { return columnCount(); }
    void SetColCount(int count) { setColumnCount(count); }
    int RowCount() const { return rowCount(); }
    // Changes the number of rows; the texts of the rows kept stay.
    void SetRowCount(int count) { setRowCount(count); }
    // The width of column `column` in pixels, its grid line included.
    int ColWidth(int column) const { return columnWidth(column); }
    void SetColWidth(int column, int width) { setColumnWidth(column, width); }
    // Sets the height of every row in pixels, its grid line included.
    void SetDefaultRowHeight(int height);
    // The text of the cell at (column, row); empty for a cell never written.
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);

private:
    TGridOptions options_ = 0;
};

}  // namespace kvorlan
