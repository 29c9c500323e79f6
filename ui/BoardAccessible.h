#pragma once
// The board as a screen reader finds it: a table of six rows (rank 8 at the top, as drawn) by six
// columns (files c to h), one cell a square, named by the square and what stands on it.

#include <QAccessibleWidget>
#include <QString>
#include <array>
#include <vector>

#include "table/Advice.h"
#include "puzzle/Board.h"

namespace kvorlan {

class TBoardWidget;

// The board's rows and columns, as the window draws them.
inline constexpr int BoardSide = 6;

// The cell of the square at `index` of the table, row by row from the top left (c8) corner.
constexpr int IndexCell(int index) { return SquareCell(BoardSide - 1 - index / BoardSide, index % BoardSide); }
// The table index of the square at `cell`.
constexpr int CellIndex(int cell) { return (BoardSide - 1 - CellRow(cell)) * BoardSide + CellColumn(cell); }

// What a screen reader says of the square at `cell` when `board` is shown with the piece marks
// `marks`: "c3: фишка, лучший 12", "c3: фишка" for a piece without a mark, "d4: пусто".
QString SquareDescription(const TBoard& board, const std::vector<TPieceMark>& marks, int cell);

// Makes the board's widget (TBoardWidget) and the window known to Qt's accessibility by the
// interfaces below; once per program, before the first is asked for.
void InstallAccessibility();

// The board's interface: a table whose cells are the squares. Its cells live as long as it.
class TBoardAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TBoardAccessible(TBoardWidget* board);
    ~TBoardAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override { return BoardSide * BoardSide; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    // The framed square while the board has the keyboard focus.
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override { return BoardSide; }
    int rowCount() const override { return BoardSide; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TBoardWidget* Board() const;

private:
    mutable std::array<QAccessible::Id, BoardSide * BoardSide> cells_{};  // registered on first use
};

}  // namespace kvorlan
