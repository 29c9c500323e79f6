#include "Form.h"

#include <QPainter>
#include <QTimer>

namespace kvorlan {

TFormBase::TFormBase(int left, int top, int width, int height)
    : Canvas(image_, [this](const QRect& rect) { update(rect); }),
      image_(width, height, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(width, height);
    move(left, top);
}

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
    if (!painted_) EraseAndPaint();
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void TFormBase::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TFormBase::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click arrives as this event alone; it is a press like any other.
    mousePressEvent(event);
}

void TFormBase::changeEvent(QEvent* event) {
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
        if (isVisible()) Activate();
    });
}

void TFormBase::closeEvent(QCloseEvent* event) {
    if (CloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace kvorlan
