// The menu of actions: every entry of the table of keys with its key, opened by the right button,
// the Menu key and Shift+F10, and an entry doing what its key does.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QShortcut>
#include <QTest>

#include "ActionMenu.h"
#include "Shortcuts.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A widget that counts the key presses it is sent.
class TKeyTarget final : public QWidget {
public:
    QList<int> Keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { Keys << event->key(); }
};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void CloseMenu() {
    if (QMenu* menu = OpenMenu()) menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class ActionMenuTest : public QObject {
    Q_OBJECT

private slots:
    void theMenuListsEveryKeyWithItsAction() {
        QWidget target;
        QMenu* menu = BuildActionMenu(target);
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), static_cast<qsizetype>(std::size(Shortcuts)));
        for (std::size_t k = 0; k < std::size(Shortcuts); ++k) {
            const TShortcut& s = *Shortcuts[k];
            QCOMPARE(entries[static_cast<qsizetype>(k)]->text(), ActionText(s) + QLatin1Char('\t') + KeysText(s));
            // The menu shows the keys; the window's own bindings stay the only ones.
            QVERIFY(entries[static_cast<qsizetype>(k)]->shortcut().isEmpty());
        }
        QVERIFY(entries[0]->text().contains(QStringLiteral("F1")));
    }

    void opensByTheRightButtonTheMenuKeyAndShiftF10() {
        QWidget window;
        window.resize(407, 312);
        auto* target = new QWidget(&window);
        target->setGeometry(10, 10, 100, 100);
        target->setFocusPolicy(Qt::StrongFocus);
        InstallActionMenu(*target);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        target->setFocus();

        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 30), target->mapToGlobal(QPoint(20, 30)));
        QApplication::sendEvent(target, &click);
        QTRY_VERIFY(OpenMenu() != nullptr);
        QCOMPARE(OpenMenu()->actions().size(), static_cast<qsizetype>(std::size(Shortcuts)));
        CloseMenu();
        QTRY_VERIFY(OpenMenu() == nullptr);

        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
            QTest::keyClick(target, key, modifiers);
            QTRY_VERIFY(OpenMenu() != nullptr);
            CloseMenu();
            QTRY_VERIFY(OpenMenu() == nullptr);
        }
    }

    void anEntryDoesWhatItsKeyDoes() {
        QWidget window;
        auto* target = new TKeyTarget;
        target->setParent(&window);
        int quits = 0;
        auto* quit = new QAction(&window);
        quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
        connect(quit, &QAction::triggered, this, [&] { ++quits; });
        window.addAction(quit);
        QMenu* menu = BuildActionMenu(*target);
        const auto entry = [&](const TShortcut& s) {
            return menu->actions()[static_cast<qsizetype>(std::find(std::begin(Shortcuts), std::end(Shortcuts), &s) -
                                                          std::begin(Shortcuts))];
        };
        entry(QuitShortcut)->trigger();
        QCOMPARE(quits, 1);
        // A key the widget answers itself is sent to it.
        entry(BoardSpaceShortcut)->trigger();
        QCOMPARE(target->Keys, QList<int>{Qt::Key_Space});
        // A key the widget answers by a shortcut of its own runs that shortcut.
        int played = 0;
        auto* enter = new QShortcut(QKeySequence(QStringLiteral("Enter")), target);
        connect(enter, &QShortcut::activated, this, [&] { ++played; });
        entry(PlayRowShortcut)->trigger();
        QCOMPARE(played, 1);
        QCOMPARE(target->Keys, QList<int>{Qt::Key_Space});
        // The arrows are a group of keys: told of, not run.
        QVERIFY(!entry(BoardArrowsShortcut)->isEnabled());
    }

    // In the window: the right button on the board opens the menu and leaves the board as it was;
    // the Menu key on the board and Shift+F10 on the table open it too.
    void theWindowOpensItOnTheBoardAndTheTable() {
        TScriptedDialogs* dialogs = nullptr;
        const std::unique_ptr<TForm1> form = ActiveWindow({}, dialogs);
        QVERIFY(form != nullptr);
        const TBoard before = form->Board;
        const QPoint onBoard = SquareCentre(ParseSquare("h8"));
        QTest::mousePress(form->BoardWidget, Qt::RightButton, {}, onBoard);
        QContextMenuEvent click(QContextMenuEvent::Mouse, onBoard, form->BoardWidget->mapToGlobal(onBoard));
        QApplication::sendEvent(form->BoardWidget, &click);
        QTest::mouseRelease(form->BoardWidget, Qt::RightButton, {}, onBoard);
        QTRY_VERIFY(OpenMenu() != nullptr);
        // Every key, then a separator and the menu of languages.
        QCOMPARE(OpenMenu()->actions().size(), static_cast<qsizetype>(std::size(Shortcuts)) + 2);
        QVERIFY(OpenMenu()->actions().back()->menu() != nullptr);
        QVERIFY(form->Board == before);
        CloseMenu();
        QTRY_VERIFY(OpenMenu() == nullptr);

        QTest::keyClick(form->BoardWidget, Qt::Key_Menu);
        QTRY_VERIFY(OpenMenu() != nullptr);
        CloseMenu();
        QTRY_VERIFY(OpenMenu() == nullptr);
        QTest::keyClick(form->StringGrid1, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(OpenMenu() != nullptr);
        CloseMenu();
    }
};

KVORLAN_UI_TEST_MAIN(ActionMenuTest)
#include "ActionMenuTest.moc"
