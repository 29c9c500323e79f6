// The window's keys and its About box: F1 shows the program, its version, licence, database and
// keys; Ctrl+Q quits, stopping a build first; Esc closes the message boxes (a question is answered
// No) and leaves the window alone.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A build of three progress reports that writes an all-zero database.
TBuildScript ShortBuild() {
    TBuildScript script;
    script.Progress = {ProgressAt(5, 131'072, 1), ProgressAt(9, 11'796'480, 2), ProgressAt(12, 23'592'960, 3)};
    script.Levels = {{"1", "27"}};
    script.FileByte = [](std::uint64_t) { return std::uint8_t{0}; };
    return script;
}

// Shows `form` with its start-up held, and makes it the active window, which keys go to.
bool ShowActive(TForm1& form) {
    if (!ShowHoldingStartUp(form)) return false;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

}  // namespace

class KeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWorkingDir> dir_;

private slots:
    void init() { dir_ = std::make_unique<TWorkingDir>(); }
    void cleanup() { dir_.reset(); }

    void f1ShowsTheAboutBoxWithVersionLicenceDatabaseAndKeys() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(ShowActive(*form));
        QVERIFY(StartUp(*form));  // no database: the question is answered No
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(dialogs->Informed.size(), 1);
        const auto& [title, text] = dialogs->Informed.front();
        QCOMPARE(title, QString::fromUtf8("О программе Kvorlan"));
        QVERIFY2(text.contains(QStringLiteral("Kvorlan " KVORLAN_VERSION)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("MIT")));
        QVERIFY(text.contains(QString::fromStdString(dir_->BaseFile().string()).toHtmlEscaped()));
        QVERIFY(text.contains(QString::fromUtf8("файла нет")));
        for (const char* keys : {"F1", "Ctrl+Q", "Esc"}) QVERIFY2(text.contains(QLatin1String(keys)), keys);
        for (const TShortcut* shortcut : Shortcuts) QVERIFY(text.contains(ActionText(*shortcut).toHtmlEscaped()));
    }

    // Every key the window binds is one of the table's, so the About box lists it.
    void everyBoundKeyIsListed() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QStringList listed;
        for (const TShortcut* shortcut : Shortcuts)
            listed << QKeySequence(QString::fromLatin1(shortcut->Keys)).toString(QKeySequence::PortableText);
        const QList<QAction*> actions = form->findChildren<QAction*>();
        QVERIFY(actions.size() >= 2);
        for (const QAction* action : actions)
            for (const QKeySequence& keys : action->shortcuts())
                QVERIFY2(listed.contains(keys.toString(QKeySequence::PortableText)), qPrintable(keys.toString()));
    }

    // The manual page's KEYS section lists every key of the table too.
    void theManualPageListsEveryKey() {
        QFile page(QStringLiteral(KVORLAN_MAN_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(page.readAll());
        const qsizetype from = text.indexOf(QLatin1String("\n.SH KEYS\n"));
        QVERIFY(from >= 0);
        const qsizetype to = text.indexOf(QLatin1String("\n.SH "), from + 1);
        const QStringList lines = text.mid(from, to - from).split(QLatin1Char('\n'));
        for (const TShortcut* shortcut : Shortcuts)
            QVERIFY2(lines.contains(QLatin1String(".B ") + QLatin1String(shortcut->Keys)), shortcut->Keys);
    }

    void theAboutBoxSaysWhatStateTheDatabaseIsIn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("said");
        using K = TDatabaseState::TKind;
        QTest::newRow("sound") << int(K::Sound) << QString() << QString::fromUtf8("исправна");
        QTest::newRow("missing") << int(K::Missing) << QString()
                                 << QString::fromUtf8("файла нет; Ctrl+B рассчитает её");
        QTest::newRow("damaged") << int(K::Damaged) << QStringLiteral("X<1>")
                                 << QString::fromUtf8("повреждена: X&lt;1&gt;");
        QTest::newRow("unread") << int(K::Unread) << QStringLiteral("Y") << QString::fromUtf8("не прочитана: Y");
    }
    void theAboutBoxSaysWhatStateTheDatabaseIsIn() {
        QFETCH(int, kind);
        QFETCH(QString, problem);
        QFETCH(QString, said);
        const TDatabaseState state{TDatabaseState::TKind(kind), "/d/a&b/Kvorlan.dat", problem};
        const QString text = AboutText(state);
        QVERIFY2(text.contains(said), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("«/d/a&amp;b/Kvorlan.dat»")));
    }

    void ctrlQQuits() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(ShowActive(*form));
        QVERIFY(StartUp(*form));
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
    }

    // During the build Ctrl+Q is the user's close: the build stops, writes nothing, and then the
    // window closes. F1 waits until the start-up is over.
    void ctrlQDuringTheBuildStopsItAndThenQuits() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TBuildScript script = ShortBuild();
        TForm1* shown = nullptr;
        script.AfterProgress = [&](std::size_t) {
            QTest::keyClick(shown, Qt::Key_F1);
            QTest::keyClick(shown, Qt::Key_Q, Qt::ControlModifier);
        };
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        shown = form.get();
        dialogs->Answers = {true};
        QVERIFY(ShowActive(*form));
        QVERIFY(StartUp(*form));
        QCOMPARE(log.ProgressReports, 1);
        QVERIFY(log.CancelSeen);
        QVERIFY(!std::filesystem::exists(dir_->BaseFile()));
        QVERIFY(dialogs->Informed.isEmpty());
        QTRY_VERIFY(!form->isVisible());
    }

    // While the start-up runs, during its question and its build, every key of the window but
    // Ctrl+Q is off and the board's own keys do nothing, the focus staying on the board; once it is
    // over, all are on again.
    void duringTheStartUpOnlyQuitIsOn() {
        TBuildLog log;
        TScriptedDialogs* dialogs = nullptr;
        TForm1* shown = nullptr;
        // The keys that are on, in the table's portable form.
        const auto enabledKeys = [&] {
            QStringList on;
            for (const QAction* action : shown->findChildren<QAction*>())
                if (action->isEnabled()) on << action->shortcut().toString(QKeySequence::PortableText);
            return on;
        };
        QList<QStringList> seen;
        int cellBefore = -1, cellAfter = -1;
        TBuildScript script = ShortBuild();
        script.AfterProgress = [&](std::size_t k) {
            seen << enabledKeys();
            if (k != 0) return;
            cellBefore = shown->BoardWidget->Cell();
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Space})
                QTest::keyClick(shown->BoardWidget, key);
            cellAfter = shown->BoardWidget->Cell();
        };
        auto form = MakeForm(ScriptedBuild(std::move(script), log), dialogs);
        shown = form.get();
        const int keys = static_cast<int>(form->findChildren<QAction*>().size());
        QVERIFY(keys >= 10);
        dialogs->WhileAsking = [&] { seen << enabledKeys(); };
        dialogs->Answers = {true};
        QVERIFY(ShowActive(*form));
        form->BoardWidget->setFocus(Qt::TabFocusReason);
        QVERIFY(StartUp(*form));
        QCOMPARE(log.ProgressReports, 3);
        // The question to build, three progress reports, and the question to rebuild the file of
        // zeros the build wrote.
        QCOMPARE(dialogs->Questions.size(), 2);
        QCOMPARE(seen.size(), 2 + 3);
        for (const QStringList& on : seen) QCOMPARE(on, QStringList{QStringLiteral("Ctrl+Q")});
        QCOMPARE(cellAfter, cellBefore);
        QVERIFY(form->BoardWidget->hasFocus());
        QCOMPARE(form->Board, EmptyBoard);
        QCOMPARE(enabledKeys().size(), keys);
    }

    // Each of the window's message boxes, run as the window runs it, closes on Esc; the question
    // then reads No.
    void escapeClosesEveryMessageBox_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("question") << 0;
        QTest::newRow("error") << 1;
        QTest::newRow("about") << 2;
    }
    void escapeClosesEveryMessageBox() {
        QFETCH(int, box);
        bool pressed = false, stuck = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (qobject_cast<QDialog*>(shown) == nullptr) return;
            pressed = true;
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        // Ends a box that Esc left open, so that the failure is reported instead of waited for.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck = true;
                shown->done(QMessageBox::Yes);
            }
        });
        guard.start(10000);
        TMessageBoxDialogs dialogs;
        bool answer = false;
        if (box == 0) answer = dialogs.Confirm(nullptr, QStringLiteral("?"));
        if (box == 1) dialogs.ShowError(nullptr, QStringLiteral("!"));
        if (box == 2) dialogs.Inform(nullptr, AboutTitle(), AboutText({}));
        QVERIFY(pressed);
        QVERIFY(!stuck);
        QVERIFY(!answer);
    }

    // Esc on the window changes nothing: the window stays, and so does the position.
    void escapeLeavesTheWindowAlone() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(ShowActive(*form));
        QVERIFY(StartUp(*form));
        PressTo(*form, GoalBoard());
        const QImage before = form->grab().toImage();
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QTest::keyClick(form->StringGrid1, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(form->isVisible());
        QCOMPARE(form->Board, GoalBoard());
        QCOMPARE(form->grab().toImage(), before);
        QVERIFY(dialogs->Informed.isEmpty());
    }
};

KVORLAN_UI_TEST_MAIN(KeysTest)
#include "KeysTest.moc"
