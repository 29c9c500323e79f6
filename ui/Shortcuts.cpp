/*
 * Turns a TShortcut into text to display or into a working window action. Both go through
 * Sequence, so the keys listed and the keys bound are parsed alike.
 */
#include "Shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace kvorlan {

namespace {

QKeySequence Sequence(const TShortcut& shortcut) {
    return QKeySequence(QString::fromLatin1(shortcut.Keys), QKeySequence::PortableText);
}

}  // namespace

QString KeysText(const TShortcut& shortcut) { return Sequence(shortcut).toString(QKeySequence::NativeText); }

QString ActionText(const TShortcut& shortcut) {
    return QCoreApplication::translate("kvorlan::Shortcuts", shortcut.Action);
}

QAction* BindShortcut(QWidget& window, const TShortcut& shortcut, std::function<void()> handler) {
    auto* action = new QAction(&window);
    action->setShortcut(Sequence(shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, [handler = std::move(handler)] { handler(); });
    // Being the action's parent is not enough: its shortcut works only once it is added to a
    // widget.
    window.addAction(action);
    return action;
}

}  // namespace kvorlan
