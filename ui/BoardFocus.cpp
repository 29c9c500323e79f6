/*
 * Keeps one current square, cell_, which arrow keys, mouse presses and a screen reader's action
 * all move. Space and that action call press_ with the square's centre, while a mouse press is
 * only observed on its way to the window, which handles it itself. The frame is painted when
 * shown_ is set and the widget has the focus, so losing the focus hides it without forgetting it.
 * A screen reader hears of a new square through AnnounceFocus and of changed contents through
 * AnnounceChanges, which compares with the texts last told.
 */
#include "BoardFocus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "puzzle/Board.h"
#include "BoardAccessible.h"
#include "BoardView.h"

namespace kvorlan {

TBoardFocus::TBoardFocus(QWidget& window, std::function<void(QPoint)> press)
    : QWidget(&window), press_(std::move(press)), cell_(SquareCell(0, 0)) {
    // The frame is drawn one pixel into the right and lower neighbours' shared border line.
    setGeometry(BoardLeft, BoardTop, Files * CellSize + 1, Ranks * CellSize + 1);
    // Presses must reach the window, where eventFilter sees them; this widget would otherwise take
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Tab alone gives the focus by itself; for a press on the board eventFilter sets it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QCoreApplication::translate("kvorlan::BoardFocus", "Доска"));
    window.installEventFilter(this);
}

QPoint TBoardFocus::SquareCentre(int cell) {
    return SquareCorner(cell) + QPoint(CellSize / 2, CellSize / 2);
}

void TBoardFocus::Show(bool shown) {
    shown_ = shown;
    update();
}

void TBoardFocus::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is let through because arrows may carry it; any other modifier leaves
    // the key to the base class, which passes it on to the parent.
    if (!inputEnabled_ || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Rows count upwards from rank 3, so Up adds one.
    int row = CellRow(cell_), column = CellColumn(cell_);
    switch (event->key()) {
        case Qt::Key_Left: column = std::max(column - 1, 0); break;
        case Qt::Key_Right: column = std::min(column + 1, Files - 1); break;
        case Qt::Key_Up: row = std::min(row + 1, Ranks - 1); break;
        case Qt::Key_Down: row = std::max(row - 1, 0); break;
        case Qt::Key_Space: break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    // The row and column worked out above are dropped here: from c3, a first Right only shows c3
    // and a second moves to d3.
    if (!shown_) {
        Show(true);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        press_(SquareCentre(cell_));
        return;
    }
    cell_ = SquareCell(row, column);
    update();
    AnnounceFocus();
}

QString TBoardFocus::Describe(int cell) const {
    if (describe_) return describe_(cell);
    return QString::fromLatin1(SquareNames[static_cast<std::size_t>(cell)].data(), 2);
}

void TBoardFocus::AnnounceChanges() {
    // Only while a screen reader listens: the descriptions are not made for nothing on every paint.
    if (!QAccessible::isActive()) return;
    // The first look only learns the names: a screen reader reads them when it gets there, and
    // nothing has changed for it yet.
    const bool first = !toldOnce_;
    // Set after the activity check, so the silent pass is the first one with a screen reader
    // listening, however late it starts.
    toldOnce_ = true;
    for (int index = 0; index < static_cast<int>(told_.size()); ++index) {
        QString description = Describe(IndexCell(index));
        if (description == told_[static_cast<std::size_t>(index)]) continue;
        // Stored on the silent pass too, so that the next call compares with what is shown now.
        told_[static_cast<std::size_t>(index)] = std::move(description);
        if (first) continue;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        // The child number is the table index, the same one TBoardAccessible::child takes.
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void TBoardFocus::Press(int cell) {
    if (!inputEnabled_) return;
    // The square moves before the press, whose point is taken from cell_. Neither the focus nor a
    // visible frame is needed here.
    if (cell != cell_) {
        cell_ = cell;
        update();
        AnnounceFocus();
    }
    press_(SquareCentre(cell_));
}

void TBoardFocus::AnnounceFocus() {
    // Without the focus, the event would claim it for the board while another widget has it.
    if (!hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(CellIndex(cell_));
    QAccessible::updateAccessibility(&event);
}

void TBoardFocus::focusInEvent(QFocusEvent* event) {
    // Coming back to the window keeps the square as it was.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        Show(true);
    else if (reason == Qt::MouseFocusReason)
        Show(false);
    else
        update();
    AnnounceFocus();
}

// shown_ keeps its value, so a return by window activation can bring the frame back.
void TBoardFocus::focusOutEvent(QFocusEvent*) { update(); }

void TBoardFocus::paintEvent(QPaintEvent*) {
    if (!Shown()) return;
    QPainter painter(this);
    // This widget's origin is the board's top-left corner.
    const QPoint corner = SquareCorner(cell_, 0, 0);
    const int left = corner.x(), top = corner.y();
    // Inside the square's outline and clear of the piece, which starts CellSize / 8 in.
    const int inset = 2;
    // The extra pixel takes in the border line shared with the next square; the inset comes off
    // both sides, leaving CellSize - 3.
    const QRect frame(left + inset, top + inset, CellSize + 1 - 2 * inset, CellSize + 1 - 2 * inset);
    const QColor color = ToQColor(FocusSquareColor);
    for (int k = 0; k < FocusSquareWidth; ++k) {
        // Each ring lies one pixel further in, so the two rings start 2 and 3 pixels from the
        // corner.
        const QRect ring = frame.adjusted(k, k, -k, -k);
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), color);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), color);
    }
}

bool TBoardFocus::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a quick pair arrives as a double click, so both types count.
    if (inputEnabled_ && watched == parent() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const int cell = BoardCellAt(at.x(), at.y());
        if (cell >= 0) {
            // Worked out before the cell and the focus change: if the board lacks the focus,
            // setFocus leads to focusInEvent, which announces the new square itself.
            const bool moved = cell != cell_ && hasFocus();
            cell_ = cell;
            shown_ = false;
            setFocus(Qt::MouseFocusReason);
            update();
            if (moved) AnnounceFocus();
        }
    }
    // The event is not consumed, so the window still gets its press.
    return false;
}

}  // namespace kvorlan
