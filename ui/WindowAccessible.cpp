/*
 * Gives a screen reader its words for the window and for the move table's columns. They are
 * translated at each call, and the window's description is read from its current caption, so
 * neither is stored here.
 */
#include "WindowAccessible.h"

#include <QCoreApplication>

#include "platform/Application.h"

namespace kvorlan {

namespace {

// lupdate cannot see a literal through this parameter, so callers mark theirs with
// QT_TRANSLATE_NOOP under the same context.
QString Tr(const char* text) { return QCoreApplication::translate("kvorlan::WindowAccessible", text); }

}  // namespace

QString MoveTableName() { return Tr(QT_TRANSLATE_NOOP("kvorlan::WindowAccessible", "Ходы")); }

QStringList MoveTableColumnNames() {
    return {Tr(QT_TRANSLATE_NOOP("kvorlan::WindowAccessible", "ход")),
            Tr(QT_TRANSLATE_NOOP("kvorlan::WindowAccessible", "всего"))};
}

QStringList LevelTableColumnNames() {
    return {Tr(QT_TRANSLATE_NOOP("kvorlan::WindowAccessible", "позиций")),
            Tr(QT_TRANSLATE_NOOP("kvorlan::WindowAccessible", "уровень"))};
}

QString TWindowAccessible::text(QAccessible::Text type) const {
    const auto& window = static_cast<const TFormBase&>(*widget());
    if (type == QAccessible::Name) return ApplicationTitle();
    if (type == QAccessible::Description) return window.Caption();
    return QAccessibleWidget::text(type);
}

}  // namespace kvorlan
