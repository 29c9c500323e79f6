#include "Application.h"

#include <QCoreApplication>

namespace kvorlan {

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetApplicationTitle(const QString& title) { QCoreApplication::setApplicationName(title); }

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

}  // namespace kvorlan
