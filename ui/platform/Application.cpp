#include "Application.h"

#include <QGuiApplication>

namespace kvorlan {

// The display name, not the application name: that one names the program's folders.
void SetApplicationTitle(const QString& title) { QGuiApplication::setApplicationDisplayName(title); }

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

}  // namespace kvorlan
