// Practice on the window without a database, and the advice hidden and shown: H hides the table,
// the piece marks and the move outline and shows them again, the caption keeps the distance;
// Ctrl+N asks for a distance 1..15 and says when the database holds no position at it.

#include <QDialogButtonBox>
#include <QPushButton>

#include "PracticeAnswers.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class PracticeTest : public TWindowCase {
    Q_OBJECT

private:
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }

    // Distances around the lower left corner: each position one move away gets its own.
    void FillAroundLowerLeft() {
        FillAround(*form_->Base, LowerLeft(), 8, [](std::int32_t index) { return 7 + index % 3; });
    }

private slots:
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
    }
    void cleanup() { CloseWindow(); }

    void hKeyHidesTheTableAndTheMarksAndTheCaptionKeepsTheDistance() {
        FillAroundLowerLeft();
        PressTo(*form_, LowerLeft());
        const TShownState advised = ShownState(*form_);
        QCOMPARE(advised.Caption, QStringLiteral("8"));
        QVERIFY(MarkPixels(*form_) > 0);
        QVERIFY(form_->StringGrid1->isVisible());

        Press(Qt::Key_H);
        QVERIFY(form_->AdviceHidden());
        QVERIFY(!form_->StringGrid1->isVisible());
        QCOMPARE(MarkPixels(*form_), 0);
        QCOMPARE(form_->Caption(), QStringLiteral("8"));
        QVERIFY(ShowsPieces(form_->BoardWidget->Image(), LowerLeft()));

        // Edits while hidden are evaluated, and still show no advice.
        const QPoint e5 = SquareCentre(ParseSquare("e5"));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, e5);
        QCOMPARE(form_->Caption(), QString::fromUtf8("Число фишек не равно 9"));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, e5);
        QCOMPARE(form_->Caption(), QStringLiteral("8"));
        QCOMPARE(MarkPixels(*form_), 0);
        Press(Qt::Key_Z, Qt::ControlModifier);
        Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form_->Board, LowerLeft());
        QCOMPARE(MarkPixels(*form_), 0);
        QVERIFY(!form_->StringGrid1->isVisible());

        // Shown again: exactly the display of the position.
        Press(Qt::Key_H);
        QVERIFY(!form_->AdviceHidden());
        QVERIFY(form_->StringGrid1->isVisible());
        QVERIFY(ShownState(*form_) == advised);
        QVERIFY(MarkPixels(*form_) > 0);
    }

    void hidingTheAdviceTakesTheMoveOutlineToo() {
        FillAroundLowerLeft();
        PressTo(*form_, LowerLeft());
        form_->StringGrid1->setFocus();
        form_->StringGrid1->SetCurrentCell(0, 0);
        QVERIFY(form_->OutlineFrom() >= 0);
        QVERIFY(CountColor(form_->BoardWidget->Image(), SquaresArea, ExpectedOutline) > 0);
        Press(Qt::Key_H);
        QCOMPARE(form_->OutlineFrom(), -1);
        QCOMPARE(CountColor(form_->grab().toImage(), SquaresArea, ExpectedOutline), 0);
        // The focus left the hidden table for the board, where H still answers.
        QCOMPARE(QApplication::focusWidget(), form_->BoardWidget);
        Press(Qt::Key_H);
        QVERIFY(form_->StringGrid1->isVisible());
    }

    void practiceWithoutADatabaseSaysThereIsNoPositionAndChangesNothing() {
        PressTo(*form_, LowerLeft());
        const TShownState before = ShownState(*form_);
        AnswerDistance(7);
        Press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("В базе данных нет позиций на расстоянии 7"));
        QVERIFY(ShownState(*form_) == before);
        // No step was recorded: back goes to the board before the last press.
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(CountPieces(form_->Board), 8);
    }

    // Without a sound table Ctrl+N asks nothing: it says that there is no database and which key
    // builds it.
    void practiceWithoutASoundTableAsksNothing() {
        QVERIFY(OpenWindow());  // a window of its own, whose store stands for nothing
        // A question that came up would be closed by this timer, which goes with the case.
        bool asked = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                dialog->reject();
            }
        });
        closer.start(50);
        Press(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!asked);
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("Нет базы данных (Ctrl+B — рассчитать)"));
        QCOMPARE(form_->Board, EmptyBoard);
    }

    void theQuestionTakesADistanceFrom1To15AndCanBeCancelled() {
        int lowest = 0, highest = 0, start = 0;
        WhenAsked([&](TPracticeDialog& dialog) {
            lowest = dialog.Field()->minimum();
            highest = dialog.Field()->maximum();
            start = dialog.Field()->value();
            dialog.Field()->selectAll();
            QTest::keyClicks(dialog.Field(), QStringLiteral("99"));  // out of the range: refused
            QTest::keyClick(dialog.Field(), Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            dialog.Field()->selectAll();
            QTest::keyClicks(dialog.Field(), QStringLiteral("9"));
            QTest::keyClick(dialog.Field(), Qt::Key_Return);
        });
        Press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(lowest, 1);
        QCOMPARE(highest, 15);
        QVERIFY(start >= 1 && start <= 15);
        QVERIFY2(form_->LastSaid().endsWith(QString::fromUtf8("на расстоянии 9")), qPrintable(form_->LastSaid()));

        // Asked again, it starts at the distance last given; Esc cancels and nothing is said.
        const QString said = form_->LastSaid();
        form_->Say(QString());
        WhenAsked([&](TPracticeDialog& dialog) {
            start = dialog.Field()->value();
            QTest::keyClick(dialog.Field(), Qt::Key_Escape);
        });
        Press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(start, 9);
        QCOMPARE(form_->LastSaid(), QString());
        QCOMPARE(form_->Board, EmptyBoard);
    }

    // A number out of 1..15 stays as typed and is refused with a word under the field, OK off
    // and Enter doing nothing, instead of being changed (16 to 1, 99 to 9, -5 to 5); a number in
    // the range is taken as typed.
    void anAnswerOutOfTheRangeIsRefusedWithAWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("taken");  // 0: refused
        QTest::newRow("16") << QStringLiteral("16") << 0;
        QTest::newRow("99") << QStringLiteral("99") << 0;
        QTest::newRow("-5") << QStringLiteral("-5") << 0;
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("100") << QStringLiteral("100") << 0;
        QTest::newRow("nothing") << QString() << 0;
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("15") << QStringLiteral("15") << 15;
        QTest::newRow("010 is ten") << QStringLiteral("010") << 10;
    }
    void anAnswerOutOfTheRangeIsRefusedWithAWord() {
        QFETCH(QString, typed);
        QFETCH(int, taken);
        bool open = false, okOn = true;
        QString shownText, refusal;
        WhenAsked([&](TPracticeDialog& dialog) {
            dialog.Field()->selectAll();
            QTest::keyClick(dialog.Field(), Qt::Key_Delete);
            QTest::keyClicks(dialog.Field(), typed);
            shownText = dialog.Field()->cleanText();
            refusal = dialog.Refusal();
            okOn = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            QTest::keyClick(dialog.Field(), Qt::Key_Return);
            open = dialog.isVisible();
            if (open) QTest::keyClick(dialog.Field(), Qt::Key_Escape);
        });
        Press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(shownText, typed);
        if (taken == 0) {
            QVERIFY(open);
            QVERIFY(!okOn);
            QCOMPARE(refusal, QString::fromUtf8("Расстояние — целое число от 1 до 15"));
            QCOMPARE(form_->LastSaid(), QString());
            QCOMPARE(form_->Board, EmptyBoard);
        } else {
            QVERIFY(!open);
            QVERIFY(okOn);
            QCOMPARE(refusal, QString());
            // The store holds no position at these distances: the answer is the one the note names.
            QVERIFY2(form_->LastSaid().endsWith(QString::fromUtf8("на расстоянии %1").arg(taken)),
                     qPrintable(form_->LastSaid()));
        }
    }

    void thePositionKeysWaitUntilTheStartUpIsOver() {
        form_.reset();
        TBuildLog log;
        TBuildScript script;
        script.Progress = {ProgressAt(1, 47'071'640)};
        script.Boards = {LowerLeft()};
        bool asked = false;
        script.AfterProgress = [&](std::size_t) {
            WhenAsked([&](TPracticeDialog& dialog) {
                asked = true;
                dialog.reject();
            });
            QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
            QTest::keyClick(Form1, Qt::Key_H);
            QVERIFY(!Form1->AdviceHidden());
            QVERIFY(Form1->StringGrid1->isVisible());
        };
        form_ = MakeForm(ScriptedBuild(script, log), dialogs_);
        dialogs_->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form_));
        QVERIFY(StartUp(*form_));
        QCOMPARE(log.ProgressReports, 1);
        QVERIFY(!asked);
        QCOMPARE(form_->Board, LowerLeft());
    }
};

KVORLAN_UI_TEST_MAIN(PracticeTest)
#include "PracticeTest.moc"
