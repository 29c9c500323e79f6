/*
 * Lets a screen reader walk the board square by square and press squares. The factory gives the
 * board widget a table interface, which makes each square's interface when first asked for it,
 * keeps its id and deletes it in its own destructor. A square holds only its table index and a
 * guarded pointer to the widget, so names, places and focus are read from the widget at each
 * request, and a press goes back to it. Table indices run from the top left while cells start at
 * c3, so IndexCell and CellIndex stand at every crossing between the two.
 */
#include "BoardAccessible.h"

#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "BoardWidget.h"
#include "BoardView.h"
#include "WindowAccessible.h"

namespace kvorlan {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::BoardAccessible", text); }

// One square of the board's table. It has no object of its own: the board's interface registers
// it and deletes it with itself.
class TSquareAccessible final : public QAccessibleInterface,
                                public QAccessibleTableCellInterface,
                                public QAccessibleActionInterface {
public:
    // `index` is the place in the table, not a cell: 0 is c8 and 35 is h3.
    TSquareAccessible(TBoardWidget* board, int index) : board_(board), index_(index) {}

    // The guarded pointer becomes null when the widget is destroyed, so a square that outlives it
    // reports itself invalid.
    bool isValid() const override { return !board_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(board_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !board_) return {};
        return board_->Describe(IndexCell(index_));
    }

    QRect rect() const override {
        if (!board_) return {};
        // SquareCorner counts in the widget's coordinates, so the corner has to be mapped to the
        // screen.
        return {board_->mapToGlobal(SquareCorner(IndexCell(index_))), QSize(CellSize, CellSize)};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!board_) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Both conditions are needed: the framed cell is remembered while the focus is elsewhere,
        // and must not be reported as focused then.
        state.focused = board_->hasFocus() && board_->Cell() == IndexCell(index_);
        state.invisible = !board_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The casts matter: each base has its own address inside the object, and a plain `this`
        // returned as void* would point Qt at the wrong one.
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Index 8 is column 2 of row 1, the square e7.
    int columnIndex() const override { return index_ % BoardSide; }
    int rowIndex() const override { return index_ / BoardSide; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Pressing a square toggles its piece, as a click or Space on it does.
    QStringList actionNames() const override { return {pressAction()}; }
    QString localizedActionDescription(const QString& name) const override {
        return name == pressAction() ? Tr(QT_TRANSLATE_NOOP("kvorlan::BoardAccessible", "поставить или снять фишку"))
                                     : QString();
    }
    void doAction(const QString& name) override {
        // Press takes a cell, hence the conversion; an unknown action name does nothing.
        if (name == pressAction() && board_) board_->Press(IndexCell(index_));
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }

private:
    QPointer<TBoardWidget> board_;
    int index_;
};

// Gives the board and the window their interfaces; every other object keeps Qt's own.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    // The object itself is tested and the class name ignored, so a class derived from either one
    // gets the same interface.
    if (auto* board = dynamic_cast<TBoardWidget*>(object)) return new TBoardAccessible(board);
    if (auto* window = dynamic_cast<TFormBase*>(object)) return new TWindowAccessible(window);
    return nullptr;
}

}  // namespace

QString SquareDescription(const TBoard& board, const std::vector<TPieceMark>& marks, int cell) {
    // The length of 2 is given, so the name need not end in a zero.
    const QString square = QString::fromLatin1(SquareNames[static_cast<std::size_t>(cell)].data(), 2);
    // Answered before the marks are searched, so a mark on an empty square is not read out.
    if (board[cell] != Piece) return QCoreApplication::translate("kvorlan::BoardAccessible", "%1: пусто").arg(square);
    const auto mark = std::find_if(marks.begin(), marks.end(), [cell](const TPieceMark& m) { return m.Cell == cell; });
    if (mark == marks.end()) return QCoreApplication::translate("kvorlan::BoardAccessible", "%1: фишка").arg(square);
    // The square goes in first, as each arg fills the lowest placeholder left: %1, then %2.
    return QCoreApplication::translate("kvorlan::BoardAccessible", "%1: фишка, лучший %2").arg(square).arg(mark->Best);
}

void InstallAccessibility() {
    // A static local is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

TBoardAccessible::TBoardAccessible(TBoardWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}

TBoardAccessible::~TBoardAccessible() {
    // The squares have no QObject whose destruction would remove them from Qt's cache, so they are
    // deleted here by id. An id of 0 is a square nobody asked for.
    for (const QAccessible::Id id : cells_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

// The cast holds because the constructor takes nothing but a TBoardWidget.
TBoardWidget* TBoardAccessible::Board() const { return static_cast<TBoardWidget*>(widget()); }

void* TBoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TBoardAccessible::text(QAccessible::Text type) const {
    // A description set on the widget itself takes precedence over this default.
    if (type == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return Tr(QT_TRANSLATE_NOOP("kvorlan::BoardAccessible",
                                    "поля c3..h8; стрелки передвигают рамку, пробел ставит или снимает фишку"));
    return QAccessibleWidget::text(type);
}

QAccessibleInterface* TBoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // A reference, so that the id registered below is stored in cells_ and the next request for
    // this square finds the same interface.
    QAccessible::Id& id = cells_[static_cast<std::size_t>(index)];
    if (id == 0) id = QAccessible::registerAccessibleInterface(new TSquareAccessible(Board(), index));
    return QAccessible::accessibleInterface(id);
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Squares are matched by their registered ids; an interface that child() did not make is not
    // among them and gives -1.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    const auto found = std::find(cells_.begin(), cells_.end(), id);
    return found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

QAccessibleInterface* TBoardAccessible::childAt(int x, int y) const {
    // The widget's area holds the labels and the line under the board too: only the squares count.
    const QPoint at = Board()->mapFromGlobal(QPoint(x, y)) - QPoint(BoardLeft, BoardTop);
    // Checked before dividing, because integer division rounds towards zero: a point one pixel
    // left of the board would otherwise land in column 0.
    if (at.x() < 0 || at.y() < 0) return nullptr;
    const int column = at.x() / CellSize, row = at.y() / CellSize;
    if (column >= BoardSide || row >= BoardSide) return nullptr;
    // Row 2 and column 3 give index 15, the square f6.
    return child(row * BoardSide + column);
}

QAccessibleInterface* TBoardAccessible::focusChild() const {
    // The cell is turned back into a table index, c3 into 30.
    return Board()->hasFocus() ? child(CellIndex(Board()->Cell())) : nullptr;
}

QAccessibleInterface* TBoardAccessible::cellAt(int row, int column) const {
    // Each coordinate is checked by itself: row 0 with column 6 would otherwise give index 6, the
    // first square of the next row.
    if (row < 0 || row >= BoardSide || column < 0 || column >= BoardSide) return nullptr;
    return child(row * BoardSide + column);
}

QString TBoardAccessible::columnDescription(int column) const {
    // Column 0 is c and column 5 is h.
    return column >= 0 && column < BoardSide ? QString(QChar(u'c' + column)) : QString();
}

QString TBoardAccessible::rowDescription(int row) const {
    // Row 0 is rank 8 and row 5 is rank 3.
    return row >= 0 && row < BoardSide ? QString::number(8 - row) : QString();
}

}  // namespace kvorlan
