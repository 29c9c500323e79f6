#include "Identity.h"

#include <QGuiApplication>

#include "platform/Application.h"

namespace kvorlan {

namespace {

// The picture inside the program (a Qt resource built from data/).
const char* const IconResource = ":/org/kvorlan/Kvorlan/org.kvorlan.Kvorlan.svg";

}  // namespace

QIcon ApplicationIcon() {
    QIcon icon(QString::fromLatin1(IconResource));
    // An SVG icon without Qt's SVG engine loads as an icon that draws nothing.
    if (!icon.pixmap(64, 64).isNull()) return icon;
    return QIcon::fromTheme(QString::fromLatin1(ApplicationId));
}

void SetUpApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVORLAN_VERSION));
    SetApplicationTitle(QString::fromLatin1(ApplicationDisplayName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
    QGuiApplication::setWindowIcon(ApplicationIcon());
}

}  // namespace kvorlan
