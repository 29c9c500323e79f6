#include "ActionMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include "Form1.h"
#include "Shortcuts.h"
#include "Texts.h"
#include "Translations.h"

namespace kvorlan {

namespace {

QKeySequence Sequence(const TShortcut& shortcut) {
    return QKeySequence(QString::fromLatin1(shortcut.Keys), QKeySequence::PortableText);
}

// The window's action bound to `keys`, if any.
QAction* BoundAction(QWidget& target, const QKeySequence& keys) {
    for (QAction* action : target.window()->actions())
        if (action->shortcut() == keys) return action;
    return nullptr;
}

// Does what the keys do: the window's action, or the key itself sent to `target`.
void Run(QWidget& target, const QKeySequence& keys) {
    if (QAction* action = BoundAction(target, keys)) {
        action->trigger();
        return;
    }
    // The window's focus widget answers the key, as it would have the key itself: by a shortcut
    // of its own (which a key event sent to it would pass by), or by its key handling.
    QWidget* to = target.window()->focusWidget() ? target.window()->focusWidget() : &target;
    for (QShortcut* own : to->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
        if (own->isEnabled() && own->key() == keys) {
            emit own->activated();
            return;
        }
    const QKeyCombination key = keys[0];
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(to, &release);
}

// Opens the menu at `at` (in `target`'s coordinates); closed, it goes.
void Open(QWidget& target, const QPoint& at) {
    QMenu* menu = BuildActionMenu(target);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(target.mapToGlobal(at));
}

// Shift+F10 and the Menu key, which not every platform turns into a context menu event.
class TMenuKeys final : public QObject {
public:
    explicit TMenuKeys(QWidget& target) : QObject(&target), target_(target) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (!menuKey && !shiftF10) return false;
        Open(target_, target_.rect().center());
        return true;
    }

private:
    QWidget& target_;
};

// The window's languages, the one chosen for the next start checked; choosing one keeps it.
void AddLanguageMenu(QMenu& menu, TForm1& form) {
    menu.addSeparator();
    QMenu* languages = menu.addMenu(LanguageMenuText());
    for (const TLanguage language : {TLanguage::Russian, TLanguage::English}) {
        QAction* entry = languages->addAction(LanguageName(language));
        entry->setCheckable(true);
        entry->setChecked(language == form.ChosenLanguage());
        QObject::connect(entry, &QAction::triggered, &form, [&form, language] { form.ChooseLanguage(language); });
    }
}

// An entry's text: what its key does, with the number of exercises due on the exercises' entry, so
// that the count is at hand in every mode, not only beside a practice.
QString EntryText(QWidget& target, const TShortcut& shortcut) {
    QString text = ActionText(shortcut);
    if (&shortcut == &ExercisesShortcut)
        if (auto* form = dynamic_cast<TForm1*>(target.window()))
            if (const std::optional<int> due = form->DueExercises()) text += QStringLiteral(" (%1)").arg(*due);
    return text;
}

}  // namespace

QMenu* BuildActionMenu(QWidget& target) {
    auto* menu = new QMenu(&target);
    for (const TShortcut* shortcut : Shortcuts) {
        // The text after the tab is the menu's column of keys; it binds nothing, so the window's
        // own bindings stay the only ones.
        QAction* entry = menu->addAction(EntryText(target, *shortcut) + QLatin1Char('\t') + KeysText(*shortcut));
        const QKeySequence keys = Sequence(*shortcut);
        if (keys.count() != 1) {
            entry->setEnabled(false);
            continue;
        }
        QObject::connect(entry, &QAction::triggered, &target, [&target, keys] { Run(target, keys); });
    }
    if (auto* form = dynamic_cast<TForm1*>(target.window())) AddLanguageMenu(*menu, *form);
    return menu;
}

void InstallActionMenu(QWidget& target) {
    target.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&target, &QWidget::customContextMenuRequested, &target,
                     [&target](const QPoint& at) { Open(target, at); });
    target.installEventFilter(new TMenuKeys(target));
}

}  // namespace kvorlan
