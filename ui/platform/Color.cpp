/*
 * Converts colour values to Qt colours, reading the palette afresh on each call so that system
 * colours follow a changed style.
 */
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace kvorlan {

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
            case clBtnFace: return palette.color(QPalette::Active, QPalette::Button);
            case clWindowText: return palette.color(QPalette::Active, QPalette::WindowText);
            // A system code without its own case also gets the window background.
            default: return palette.color(QPalette::Active, QPalette::Window);
        }
    }
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace kvorlan
