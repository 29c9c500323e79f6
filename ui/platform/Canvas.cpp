#include "Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace kvorlan {

namespace {

// Orders the corners of a rectangle so that (x1, y1) is the top-left one.
void Normalise(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

}  // namespace

bool FitBackingImage(QImage& image, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (image.size() == pixels && image.devicePixelRatio() == ratio) return false;
    image = QImage(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return true;
}

void DrawBackingImage(QPainter& painter, const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    painter.drawImage(QRectF(area), image,
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

TCanvas::TCanvas(QImage& image, std::function<void(const QRect&)> changed)
    : image_(image), changed_(std::move(changed)) {}

void TCanvas::Changed(const QRect& rect) const {
    if (changed_ && !rect.isEmpty()) changed_(rect);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Normalise(x1, y1, x2, y2);
    const QRect area(x1, y1, x2 - x1, y2 - y1);
    if (area.isEmpty()) return;
    QPainter painter(&image_);
    painter.fillRect(area, ToQColor(BrushColor));
    // The outline is the outermost ring of pixels of the filled area.
    const QColor pen = ToQColor(PenColor);
    painter.fillRect(QRect(x1, y1, area.width(), 1), pen);
    painter.fillRect(QRect(x1, y2 - 1, area.width(), 1), pen);
    painter.fillRect(QRect(x1, y1, 1, area.height()), pen);
    painter.fillRect(QRect(x2 - 1, y1, 1, area.height()), pen);
    Changed(area);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Normalise(x1, y1, x2, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1) return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(PenColor));
    pen.setWidth(0);  // one pixel, whatever the transformation
    painter.setPen(pen);
    painter.setBrush(ToQColor(BrushColor));
    // An outlined shape covers one pixel more than its rectangle's size, so the box shrinks by one
    // to keep the right and bottom edges exclusive.
    painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    Changed(QRect(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
    // Bresenham's walk from the pen position, every pixel but the last.
    int cx = pen_.x(), cy = pen_.y();
    const int dx = std::abs(x - cx), sx = cx < x ? 1 : -1;
    const int dy = -std::abs(y - cy), sy = cy < y ? 1 : -1;
    int err = dx + dy;
    const QColor pen = ToQColor(PenColor);
    const QRect bounds(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    // At a pixel ratio above 1 each pixel of the line is a square of image pixels.
    const qreal ratio = image_.devicePixelRatio();
    std::optional<QPainter> painter;
    if (ratio != 1) painter.emplace(&image_);
    QRect touched;
    while (cx != x || cy != y) {
        if (bounds.contains(cx, cy)) {
            if (painter)
                painter->fillRect(QRect(cx, cy, 1, 1), pen);
            else
                image_.setPixel(cx, cy, pen.rgb());
        }
        touched |= QRect(cx, cy, 1, 1);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    pen_ = QPoint(x, y);
    Changed(touched & bounds);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(Font);
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&image_);
    painter.fillRect(cell, ToQColor(BrushColor));
    painter.setFont(Font);
    painter.setPen(ToQColor(FontColor));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    // Some glyphs reach a pixel beyond their advance; the window must show those too.
    Changed(cell | metrics.boundingRect(text).translated(x, y + metrics.ascent()));
}

}  // namespace kvorlan
