// The coach panel on its own, fed a record judged from the reference builder's table near the
// goal corner: its rows and their verdicts, the best move named for each move that lost, the
// running count and the summary at the goal, rows chosen by mouse and keys asking for their
// move's position, and each new note or summary announced to a screen reader.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>
#include <QListWidget>

#include "CoachPanel.h"
#include "DistanceFixtures.h"
#include "NearGoal.h"
#include "PanelTexts.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The goal corner with f6 on e6 and f7 on e7: distance 2.
const TBoard B = TwoMoveStart();

TMove M(const char* text) { return MoveFromText(text); }

std::vector<std::pair<QAccessible::Event, QString>>& Events() {
    static std::vector<std::pair<QAccessible::Event, QString>> events;
    return events;
}

void Record(QAccessibleEvent* event) {
    if (event->type() != QAccessible::NameChanged) return;
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(event->object());
    Events().emplace_back(event->type(), object ? object->text(QAccessible::Name) : QString());
}

// The move a row names after "лучше ".
TMove BestNamed(const QString& row) {
    const int at = row.indexOf(QString::fromUtf8("лучше "));
    if (at < 0) return {};
    return M(row.mid(at + 6, 4).toLatin1().constData());
}

}  // namespace

class CoachPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(Record);
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform != nullptr);
        platform->setActive(true);
    }

    // e6d6 lost two and was taken back, e6e5 lost one, e5f6 was made by the advice, e7f7 ends it.
    void listsTheLineAndSumsItUpAtTheGoal() {
        const TNearGoalSource base;
        TLineRecord record(B, base);
        QWidget window;
        window.resize(407, 312);
        TCoachPanel panel(&window);
        QCOMPARE(panel.geometry(), QRect(280, 8, 113, 265));

        QVERIFY(record.Play(M("e6d6"), TMoveMaker::Player, false));
        QVERIFY(record.TakeBack());
        QVERIFY(record.Play(M("e6e5"), TMoveMaker::Player, false));
        panel.ShowRecord(record);
        QCOMPARE(panel.CountText(), QString::fromUtf8("ходов: 1, оптимум: 2; потеряно: 1; "
                                                      "взято назад ходов: 1, они потеряли: 2"));
        QVERIFY(record.Play(M("e5f6"), TMoveMaker::Advice, false));
        QVERIFY(record.Play(M("e7f7"), TMoveMaker::Player, false));
        // The distances the rows' verdicts rest on, from the reference table.
        const TBoard afterE6e5 = Moved(B, M("e6e5"));
        QCOMPARE(NearGoalDistance(Moved(B, M("e6d6"))), 3);
        QCOMPARE(NearGoalDistance(afterE6e5), 2);
        QCOMPARE(NearGoalDistance(Moved(afterE6e5, M("e5f6"))), 1);
        QCOMPARE(NearGoalDistance(Moved(Moved(afterE6e5, M("e5f6")), M("e7f7"))), 0);

        Events().clear();
        panel.ShowRecord(record);
        QCOMPARE(panel.RowCount(), 4);
        QVERIFY(panel.RowText(0).startsWith(QString::fromUtf8("(взят назад) e6d6 −2 хода; лучше ")));
        QVERIFY(panel.RowText(1).startsWith(QString::fromUtf8("1. e6e5 −1 ход; лучше ")));
        QCOMPARE(panel.RowText(2), QString::fromUtf8("2. e5f6 лучший, показан"));
        QCOMPARE(panel.RowText(3), QString::fromUtf8("3. e7f7 лучший"));
        // The best move named where each lost move was made leads one nearer.
        for (int row : {0, 1}) QCOMPARE(NearGoalDistance(Moved(B, BestNamed(panel.RowText(row)))), 1);
        const QString summary = QString::fromUtf8(
            "Решено: ходов 3, оптимум 2; потеряли: ход 1; "
            "взято назад ходов: 1, они потеряли: 2; показано ходов: 1");
        QCOMPARE(panel.CountText(), summary);
        QVERIFY(std::count(Events().begin(), Events().end(), std::pair{QAccessible::NameChanged, summary}) == 1);

        // The summary lasts: a note goes to the note line, announced, and the summary stays.
        Events().clear();
        panel.Say(QStringLiteral("note"));
        QCOMPARE(panel.NoteText(), QStringLiteral("note"));
        QCOMPARE(panel.CountText(), summary);
        QVERIFY(std::count(Events().begin(), Events().end(),
                           std::pair{QAccessible::NameChanged, QStringLiteral("note")}) == 1);
    }

    // The count of exercises due stands in a line of its own: each new count is announced once,
    // and the note and the count of moves stay as they were.
    void theDueCountIsAnnouncedOnItsOwnLine() {
        TCoachPanel panel(nullptr);
        panel.Say(QStringLiteral("note"));
        Events().clear();
        panel.ShowDue(QStringLiteral("due 2"));
        panel.ShowDue(QStringLiteral("due 2"));
        QCOMPARE(panel.DueText(), QStringLiteral("due 2"));
        QCOMPARE(panel.NoteText(), QStringLiteral("note"));
        QVERIFY(panel.CountText().isEmpty());
        QCOMPARE(std::count(Events().begin(), Events().end(), std::pair{QAccessible::NameChanged, QStringLiteral("due 2")}),
                 1);
        panel.ShowDue(QStringLiteral("due 1"));
        QCOMPARE(std::count(Events().begin(), Events().end(), std::pair{QAccessible::NameChanged, QStringLiteral("due 1")}),
                 1);
    }

    void anUnaidedLineIsCalledSo() {
        const TNearGoalSource base;
        TLineRecord record(B, base);
        TCoachPanel panel(nullptr);
        QVERIFY(record.Play(M("e6f6"), TMoveMaker::Player, false));
        QVERIFY(record.Play(M("e7f7"), TMoveMaker::Player, false));
        panel.ShowRecord(record);
        QCOMPARE(panel.CountText(),
                 QString::fromUtf8("Решено: ходов 2, оптимум 2; ни один ход не потерян; без помощи"));
        record.Hint(1);
        panel.ShowRecord(record);
        QCOMPARE(panel.CountText(),
                 QString::fromUtf8("Решено: ходов 2, оптимум 2; ни один ход не потерян; подсказок: 1"));
    }

    void rowsChosenByMouseAndKeysAskForTheirPosition() {
        const TNearGoalSource base;
        TLineRecord record(B, base);
        QVERIFY(record.Play(M("e6e5"), TMoveMaker::Player, false));
        QVERIFY(record.Play(M("e5f6"), TMoveMaker::Player, false));
        QVERIFY(record.Play(M("e7f7"), TMoveMaker::Player, false));
        QWidget window;
        window.resize(407, 312);
        TCoachPanel panel(&window);
        std::vector<std::pair<TBoard, TMove>> chosen;
        connect(&panel, &TCoachPanel::PositionChosen, this,
                [&](const TBoard& position, const TMove& move) { chosen.emplace_back(position, move); });
        panel.ShowRecord(record);
        QVERIFY(chosen.empty());  // listing is no choice
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QListWidget* rows = panel.Rows();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(1)).center());
        QCOMPARE(chosen.size(), 1u);
        QCOMPARE(chosen.back().first, Moved(B, M("e6e5")));
        QCOMPARE(chosen.back().second, M("e5f6"));
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Up);
        QCOMPARE(chosen.size(), 2u);
        QCOMPARE(chosen.back().first, B);
        QCOMPARE(chosen.back().second, M("e6e5"));
        QTest::keyClick(rows, Qt::Key_End);
        QCOMPARE(chosen.back().second, M("e7f7"));
    }
};

QTEST_MAIN(CoachPanelTest)
#include "CoachPanelTest.moc"
