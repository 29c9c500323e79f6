#include "Form.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

#include "ScreenFit.h"

namespace kvorlan {

TFormBase::TFormBase(int left, int top, int width, int height)
    : Canvas(image_, [this](const QRect& rect) { update(rect); }), bounds_(left, top, width, height) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitToFrame(DefaultFrame);
}

void TFormBase::FitToFrame(const QMargins& frame) {
    frame_ = frame;
    setFixedSize(bounds_.size().shrunkBy(frame));
    // A new image holds nothing yet; the next paint runs the paint handler on it.
    if (SizeImage()) painted_ = false;
    move(Inside(bounds_, AvailableAreaAt(bounds_.center())).topLeft());
}

void TFormBase::CheckFrame() {
    const QMargins frame = SystemFrame(*this);
    if (frame.isNull() || frame == frame_) return;
    FitToFrame(frame);
    update();
}

bool TFormBase::SizeImage() { return FitBackingImage(image_, *this); }

void TFormBase::EraseAndPaint() {
    image_.fill(ToQColor(Color));
    painted_ = true;
    Paint();
}

void TFormBase::Repaint() {
    EraseAndPaint();
    repaint();
}

void TFormBase::Update() { repaint(); }

void TFormBase::paintEvent(QPaintEvent* event) {
    // The window may have moved to a screen of another pixel ratio since the image was made.
    if (SizeImage() || !painted_) EraseAndPaint();
    QPainter painter(this);
    DrawBackingImage(painter, image_, event->rect());
}

void TFormBase::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TFormBase::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseUp(event->button(), at.x(), at.y());
    event->accept();
}

void TFormBase::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click arrives as this event alone; it is a press like any other.
    mousePressEvent(event);
}

void TFormBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) {
        // The caption is the window's description for a screen reader.
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Queued, so that whatever the handler shows or runs does not happen inside the
        // platform's activation.
        QTimer::singleShot(0, this, [this] { Activate(); });
    }
    QWidget::changeEvent(event);
}

void TFormBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    QTimer::singleShot(0, this, [this] {
        CheckFrame();
        if (isVisible()) Activate();
    });
}

void TFormBase::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager reports its frame when it has put the window into it, which it tells as a
    // move; queued, so that the refit does not move the window inside its own move.
    if (shown_) QTimer::singleShot(0, this, [this] { CheckFrame(); });
}

void TFormBase::closeEvent(QCloseEvent* event) {
    if (CloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace kvorlan
