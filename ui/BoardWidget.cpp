/*
 * Each scene is drawn once into a backing image; painting copies that image and lays the focus
 * frame over it, so moving the focus square needs a repaint but no redraw. SetScene stores the
 * scene and calls Draw, and a paint redraws only when the image has stopped fitting the widget.
 * Mouse and key handlers update cell_ and shown_ before they emit Pressed, so a slot already sees
 * the new focus square. Screen reader events name squares by child index, not by cell.
 */
#include "BoardWidget.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "Advisor.h"
#include "puzzle/Board.h"
#include "BoardAccessible.h"
#include "BoardView.h"

namespace kvorlan {

TBoardWidget::TBoardWidget(QWidget& window, const QRect& area)
    : QWidget(&window), canvas_(image_), cell_(SquareCell(0, 0)) {
    setGeometry(area);
    // Qt skips erasing the background, so the image has to cover the widget: Draw fills all of it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab alone gives focus through Qt; mousePressEvent calls setFocus itself, and only for a
    // press on a square while input is on.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QCoreApplication::translate("kvorlan::BoardWidget", "Доска"));
}

QPoint TBoardWidget::SquareCentre(int cell) {
    return SquareCorner(cell) + QPoint(CellSize / 2, CellSize / 2);
}

void TBoardWidget::SetScene(const TBoardScene& scene) {
    scene_ = scene;
    Draw();
}

void TBoardWidget::Draw() {
    FitBackingImage(image_, *this);
    image_.fill(ToQColor(scene_.Background));
    canvas_.Font = font();
    canvas_.FontColor = clWindowText;
    DrawBoard(canvas_, BoardLeft, BoardTop, scene_.Board, CellSize);
    // A negative cell means there is no such ring; a cell listed twice just gets the same ring
    // again.
    for (const int cell : {scene_.Picked, scene_.Hint.From, scene_.Hint.To, scene_.Answer.From, scene_.Answer.To})
        if (cell >= 0) DrawSquareOutline(canvas_, BoardLeft, BoardTop, cell, CellSize);
    if (!scene_.NoteLine.isEmpty()) {
        // DrawBoard restores the brush it found, so the note's background is set here to match the
        // area.
        canvas_.BrushColor = scene_.Background;
        canvas_.TextOut(NoteLineLeft, NoteLineTop, NoteLineElided(scene_.NoteLine));
    }
    // Only From is tested, so a scene that sets it must set To as well.
    if (scene_.Outline.From >= 0) {
        DrawSquareOutline(canvas_, BoardLeft, BoardTop, scene_.Outline.From, CellSize);
        DrawSquareOutline(canvas_, BoardLeft, BoardTop, scene_.Outline.To, CellSize);
    }
    DrawPieceMarks(canvas_, scene_.Marks);
    update();
}

QRect TBoardWidget::NoteLineRect() const {
    return {NoteLineLeft, NoteLineTop, width() - NoteLineLeft, fontMetrics().height()};
}

QString TBoardWidget::NoteLineElided(const QString& text) const {
    return fontMetrics().elidedText(text, Qt::ElideRight, NoteLineRect().width());
}

bool TBoardWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString& text = scene_.NoteLine;
        // Eliding returns a text that fits unchanged, so a difference means that the drawn note
        // was cut.
        if (NoteLineRect().contains(help->pos()) && !text.isEmpty() && NoteLineElided(text) != text) {
            QToolTip::showText(help->globalPos(), text, this, NoteLineRect());
            return true;
        }
    }
    return QWidget::event(event);
}

void TBoardWidget::Show(bool shown) {
    // This is only half the condition: Shown() also asks for the focus, so the flag survives a
    // loss of focus.
    shown_ = shown;
    update();
}

void TBoardWidget::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored because arrow keys can carry it; with any other modifier the key
    // goes to the base class.
    if (!inputEnabled_ || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int row = CellRow(cell_), column = CellColumn(cell_);
    switch (event->key()) {
        case Qt::Key_Left: column = std::max(column - 1, 0); break;
        case Qt::Key_Right: column = std::min(column + 1, Files - 1); break;
        // Row 0 is at the bottom, so Up raises the row; at the top edge min keeps it at Ranks - 1.
        case Qt::Key_Up: row = std::min(row + 1, Ranks - 1); break;
        case Qt::Key_Down: row = std::max(row - 1, 0); break;
        case Qt::Key_Space: break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    if (!shown_) {
        Show(true);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        emit Pressed(cell_, TBoardPress::Keyboard);
        return;
    }
    cell_ = SquareCell(row, column);
    update();
    AnnounceFocus();
}

void TBoardWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int cell = BoardCellAt(at.x(), at.y());
    // The focus square follows the press before the press is told, hidden: the mouse is in use.
    if (inputEnabled_ && cell >= 0) {
        // Taken before setFocus: when the focus is only now arriving, focusInEvent announces the
        // square, and announcing it here too would say it twice.
        const bool moved = cell != cell_ && hasFocus();
        cell_ = cell;
        // Needed beside setFocus, which raises no focus event when the widget already has the
        // focus.
        shown_ = false;
        setFocus(Qt::MouseFocusReason);
        update();
        if (moved) AnnounceFocus();
    }
    event->accept();
    if (event->button() != Qt::RightButton) emit Pressed(cell, TBoardPress::Mouse);
}

void TBoardWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TBoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    event->accept();
    if (event->button() != Qt::RightButton) emit Released(BoardCellAt(at.x(), at.y()));
}

QString TBoardWidget::Describe(int cell) const {
    if (describe_) return describe_(cell);
    // The array is indexed by cell, and the explicit length of 2 means the name needs no
    // terminating null.
    return QString::fromLatin1(SquareNames[static_cast<std::size_t>(cell)].data(), 2);
}

void TBoardWidget::AnnounceChanges() {
    // Only while a screen reader listens: the descriptions are not made for nothing on every paint.
    if (!QAccessible::isActive()) return;
    // The first look only learns the names: a screen reader reads them when it gets there, and
    // nothing has changed for it yet.
    const bool first = !toldOnce_;
    toldOnce_ = true;
    for (int index = 0; index < static_cast<int>(told_.size()); ++index) {
        QString description = Describe(IndexCell(index));
        if (description == told_[static_cast<std::size_t>(index)]) continue;
        // Stored on the first look too, as the baseline. A square that changes and changes back
        // between two calls stays silent.
        told_[static_cast<std::size_t>(index)] = std::move(description);
        if (first) continue;
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void TBoardWidget::Press(int cell) {
    if (!inputEnabled_) return;
    if (cell != cell_) {
        cell_ = cell;
        update();
        AnnounceFocus();
    }
    emit Pressed(cell_, TBoardPress::Keyboard);
}

void TBoardWidget::AnnounceFocus() {
    if (!hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // cell_ must already hold the new square, since the child index is taken from it.
    event.setChild(CellIndex(cell_));
    QAccessible::updateAccessibility(&event);
}

void TBoardWidget::focusInEvent(QFocusEvent* event) {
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

// shown_ is kept, so returning to the window can bring the frame back.
void TBoardWidget::focusOutEvent(QFocusEvent*) { update(); }

void TBoardWidget::paintEvent(QPaintEvent* event) {
    // The widget may have moved to a screen of another pixel ratio since the picture was drawn.
    if (FitBackingImage(image_, *this)) Draw();
    QPainter painter(this);
    DrawBackingImage(painter, image_, event->rect());
    if (!Shown()) return;
    const QPoint corner = SquareCorner(cell_);
    const int left = corner.x(), top = corner.y();
    // Inside the square's outline and clear of the piece, which starts CellSize / 8 in.
    const int inset = 2;
    // With 40-pixel squares the frame is 37 wide and covers offsets 2 to 38. Its two rings take
    // offsets 2 and 3 on the left, while the piece starts at 5. A move ring on the same square
    // takes 1 to 3, so its outermost pixel stays visible.
    const QRect frame(left + inset, top + inset, CellSize + 1 - 2 * inset, CellSize + 1 - 2 * inset);
    const QColor color = ToQColor(FocusSquareColor);
    for (int k = 0; k < FocusSquareWidth; ++k) {
        const QRect ring = frame.adjusted(k, k, -k, -k);
        painter.fillRect(ring.left(), ring.top(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, color);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height(), color);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), color);
    }
}

}  // namespace kvorlan
