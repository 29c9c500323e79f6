/*
 * Works out where a window can go from Qt's screen and frame geometry, with empty results meaning
 * nothing is known.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kvorlan {

QRect Inside(QRect outer, const QRect& area) {
    if (area.isEmpty()) return outer;
    // QRect's right() is left + width - 1, hence the + 1. In an area spanning 0 to 999, a window
    // 300 wide at 900 moves to 700.
    outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
    return outer;
}

QRect AvailableAreaAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool FramelessPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QMargins SystemFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    // A widget has no handle until its native window exists.
    if (handle == nullptr || FramelessPlatform()) return {};
    return handle->frameMargins();
}

}  // namespace kvorlan
