#pragma once
// Keeping a window whole on its screen: the area it may cover and the least move that puts it there.

#include <QMargins>
#include <QRect>

class QWidget;

namespace kvorlan {

// `outer` moved the least distance that puts it inside `area`, its top-left corner first when it
// is larger.
QRect Inside(QRect outer, const QRect& area);

// The available area (the screen less its panels) of the screen that `point` lies on, or of the
// primary screen when it lies on none; empty without a screen.
QRect AvailableAreaAt(const QPoint& point);

// True on platforms that draw no frame around a window: offscreen reports a made-up frame of two
// pixels all round, which no one sees.
bool FramelessPlatform();

// The frame the window system has put round `window`; null when it has reported none yet or draws
// none.
QMargins SystemFrame(const QWidget& window);

}  // namespace kvorlan
