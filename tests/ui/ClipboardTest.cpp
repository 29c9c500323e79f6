// Positions as text on the window: Ctrl+C copies the nine squares as kvorlan-cli prints them,
// Ctrl+V sets the board from any text kvorlan-cli takes as a position, as one history step, and a
// text that names none changes nothing and says why.

#include <QClipboard>
#include <QGuiApplication>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

QString Clipboard() { return QGuiApplication::clipboard()->text(); }
void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

class ClipboardTest : public TWindowCase {
    Q_OBJECT

private:
    // Ctrl+`key` where the focus is.
    void Control(Qt::Key key) { KeyToFocus(*form_, key, Qt::ControlModifier); }

    // Distances that tell positions apart: every position around the lower left corner and the
    // goal gets its own, from its index.
    void FillDistances() {
        for (const TBoard& centre : {LowerLeft(), GoalBoard()})
            FillAround(*form_->Base, centre, 7, [](std::int32_t index) { return 2 + index % 13; });
    }

private slots:
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
        FillDistances();
    }
    void cleanup() { CloseWindow(); }

    void copyGivesTheSquaresInTheToolsNotation() {
        const struct {
            TBoard position;
            const char* text;
        } cases[] = {
            {LowerLeft(), "c3 d3 e3 c4 d4 e4 c5 d5 e5"},
            {GoalBoard(), "f6 g6 h6 f7 g7 h7 f8 g8 h8"},
            {BoardFromSquares({"h8", "c8", "h3", "c3", "e5", "f4", "d7", "g6", "e8"}), "c3 h3 f4 e5 g6 d7 c8 e8 h8"},
        };
        for (const auto& c : cases) {
            PressTo(*form_, c.position);
            SetClipboard(QStringLiteral("untouched"));
            const TShownState before = ShownState(*form_);
            Control(Qt::Key_C);
            QCOMPARE(Clipboard(), QString::fromLatin1(c.text));
            QVERIFY(ShownState(*form_) == before);
        }
        // From the table too: the key is the window's wherever the focus is.
        form_->StringGrid1->setFocus();
        QCOMPARE(QApplication::focusWidget(), form_->StringGrid1);
        form_->StringGrid1->SetCurrentCell(0, 0);
        SetClipboard(QStringLiteral("untouched"));
        Control(Qt::Key_C);
        QCOMPARE(Clipboard(), QString::fromLatin1(cases[2].text));
    }

    void copyWithoutNinePiecesCopiesNothingAndSaysWhy() {
        PressTo(*form_, LowerLeft());
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("h8")));
        SetClipboard(QStringLiteral("untouched"));
        Control(Qt::Key_C);
        QCOMPARE(Clipboard(), QStringLiteral("untouched"));
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("Нечего копировать: Число фишек не равно 9"));
    }

    void pasteSetsTheBoardFromAnyTextTheToolTakes() {
        const struct {
            QString text;
            TBoard position;
        } cases[] = {
            {QStringLiteral("c3 d3 e3 c4 d4 e4 c5 d5 e5"), LowerLeft()},
            {QStringLiteral("f6g6h6f7g7h7f8g8h8"), GoalBoard()},
            {QStringLiteral("  E5,D5,C5 e4\td4,c4\ne3\r\nd3 C3  \n"), LowerLeft()},
            {QStringLiteral("h8,g8 f8h7g7,,f7 h6g6 f6"), GoalBoard()},
            {QStringLiteral("--index ") + QString::number(PosToIndex(LowerLeft())), LowerLeft()},
            {QStringLiteral("--index=") + QString::number(PosToIndex(GoalBoard())), GoalBoard()},
            // Decimal whatever zeros lead, as in the terminal tool: the goal corner is 4145.
            {QStringLiteral("--index 00004145"), GoalBoard()},
            {QStringLiteral("--index=093628564"), LowerLeft()},
        };
        for (const auto& c : cases) {
            // From the empty board, then from the other position, then from the same one.
            for (const TBoard& from : {EmptyBoard, c.position == GoalBoard() ? LowerLeft() : GoalBoard(), c.position}) {
                PressTo(*form_, from);
                SetClipboard(c.text);
                Control(Qt::Key_V);
                QCOMPARE(form_->Board, c.position);
                // Shown as a click shows it: a second window set up by clicks shows the same.
                const TShownState pasted = ShownState(*form_);
                PressTo(*form_, EmptyBoard);
                PressTo(*form_, c.position);
                QVERIFY2(ShownState(*form_) == pasted, qPrintable(c.text));
            }
        }
    }

    void aPastedPositionIsOneHistoryStep() {
        PressTo(*form_, LowerLeft());
        const TShownState lowerLeft = ShownState(*form_);
        SetClipboard(QStringLiteral("f6 g6 h6 f7 g7 h7 f8 g8 h8"));
        Control(Qt::Key_V);
        const TShownState goal = ShownState(*form_);
        QCOMPARE(goal.Board, GoalBoard());
        Control(Qt::Key_Z);
        QVERIFY(ShownState(*form_) == lowerLeft);
        KeyToFocus(*form_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ShownState(*form_) == goal);
        // The same position pasted again is no new step.
        Control(Qt::Key_V);
        Control(Qt::Key_Z);
        QVERIFY(ShownState(*form_) == lowerLeft);
    }

    void aTextThatIsNoPositionChangesNothingAndSaysWhy() {
        const QString lead = QString::fromUtf8("Текст из буфера обмена — не позиция.\n");
        const struct {
            QString text;
            const char* reason;
        } cases[] = {
            {QString(), "Позиции нет: назовите девять полей (например, f6g6h6f7g7h7f8g8h8) или --index N"},
            {QStringLiteral(" ,\n\t "), "Позиции нет: назовите девять полей (например, f6g6h6f7g7h7f8g8h8) или --index N"},
            {QStringLiteral("c3 d3 e3"), "В позиции девять фишек, а названо полей: 3 (c3 d3 e3)"},
            {QStringLiteral("c3 d3 e3 c4 d4 e4 c5 d5 e5 f6"),
             "В позиции девять фишек, а названо полей: 10 (c3 d3 e3 c4 d4 e4 c5 d5 e5 f6)"},
            {QStringLiteral("c3 d3 c3"), "Поле c3 названо дважды: в позиции девять разных полей"},
            {QStringLiteral("c3 D3 d3"), "Поле d3 названо дважды: в позиции девять разных полей"},
            {QStringLiteral("c3 x9 d3"), "«x9» — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)"},
            {QStringLiteral("c3d3a1"), "«a1» в «c3d3a1» — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)"},
            {QStringLiteral("c3 d3e"), "«d3e» — не список полей: каждое поле — вертикаль c–h и горизонталь 3–8, например c3d3e3"},
            {QString::fromUtf8("c3 d3 е3"),  // a Cyrillic е
             "«е» в «е3» — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и горизонтали 3–8, "
             "например c3d3e3"},
            {QString::fromUtf8("c3\u00A0d3"),  // joined by a no-break space
             "«\\u00a0» в «c3\\u00a0d3» — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и "
             "горизонтали 3–8, например c3d3e3"},
            // Format characters are named by their code point: a right-to-left override would show
            // the rest of the note reversed, a zero-width space quotes that look empty.
            {QString::fromUtf8("c3 d3\u202Ee3"),
             "«\\u202e» в «d3\\u202ee3» — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и "
             "горизонтали 3–8, например c3d3e3"},
            {QString::fromUtf8("c3 \u200B"),
             "«\\u200b» в «\\u200b» — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и "
             "горизонтали 3–8, например c3d3e3"},
            {QString::fromUtf8("c3\u2028d3"),
             "«\\u2028» в «c3\\u2028d3» — не поле: поля пишутся латинскими буквами и цифрами, вертикали c–h и "
             "горизонтали 3–8, например c3d3e3"},
            {QString::fromUtf8("--index \u202E5"), "--index: «\\u202e5» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("c3 \x01z"), "«\\x01z» — не поле: доска идёт от c3 до h8 (вертикали c–h, горизонтали 3–8)"},
            {QString(200, QLatin1Char('z')),
             "«zz» в «zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…» — не поле: доска идёт от c3 до h8 (вертикали "
             "c–h, горизонтали 3–8)"},
            {QStringLiteral("--index x"), "--index: «x» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("--index"), "--index: «» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("--index 1 2"), "--index: «1 2» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("--index 94143280"), "--index: 94143280 вне диапазона: позиции пронумерованы от 0 до 94143279"},
            {QStringLiteral("--index=-1"), "--index: «-1» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("--index 0x10"), "--index: «0x10» — не десятичный номер позиции 0..94143279"},
            {QStringLiteral("--index 0094143280"),
             "--index: 0094143280 вне диапазона: позиции пронумерованы от 0 до 94143279"},
        };
        PressTo(*form_, LowerLeft());
        const TShownState before = ShownState(*form_);
        for (const auto& c : cases) {
            SetClipboard(c.text);
            Control(Qt::Key_V);
            QCOMPARE(form_->LastSaid(), lead + QString::fromUtf8(c.reason));
            QVERIFY2(ShownState(*form_) == before, qPrintable(c.text));
        }
        // No step was recorded: back goes to the position before the lower left corner.
        Control(Qt::Key_Z);
        QCOMPARE(CountPieces(form_->Board), 8);
    }

    // A text past the bounds (1 MB, 10,000 moves) is refused before it is replayed: the board and
    // the history stay as they were. A line of 10,000 moves is replayed, each move a history step.
    void aPasteTooLongIsRefusedAndChangesNothing() {
        const QString refused = QString::fromUtf8("Текст в буфере обмена слишком длинный: партия — не больше "
                                                  "10 000 ходов и 1 МБ текста; ничего не изменено");
        // A piece of the goal corner stepped out and back again: every move of the line is legal.
        const auto line = [](int moves) {
            QString text = QStringLiteral("f6g6h6f7g7h7f8g8h8");
            for (int k = 0; k < moves; ++k) text += k % 2 == 0 ? QStringLiteral(" f6e6") : QStringLiteral(" e6f6");
            return text;
        };
        for (const bool play : {false, true}) {
            PressTo(*form_, LowerLeft());
            if (play) {
                form_->SetPlayMode(true);
                form_->ToggleAdvice();
            }
            const TShownState before = ShownState(*form_);
            const QString cases[] = {line(10'001),
                                     QString(1 << 20, QLatin1Char(' ')) + QStringLiteral("f6g6h6f7g7h7f8g8h8")};
            for (const QString& text : cases) {
                SetClipboard(text);
                Control(Qt::Key_V);
                QCOMPARE(form_->LastSaid(), refused);
                QVERIFY(ShownState(*form_) == before);
                QVERIFY(form_->Line().Start == LowerLeft());
            }
            SetClipboard(line(10'000));
            Control(Qt::Key_V);
            QVERIFY(form_->LastSaid() != refused);
            QCOMPARE(form_->Line().Made(), 10'000);
            QCOMPARE(form_->Board, GoalBoard());
            // Shown as the last move played on the board would show it: the caption, the table and,
            // in play mode, the panel's rows, one for each move.
            QCOMPARE(form_->Caption(), QString::number(HufGet(*form_->Base, PosToIndex(GoalBoard()))));
            QCOMPARE(form_->Record()->Moves().size(), std::size_t{10'000});
            if (play) {
                QCOMPARE(form_->CoachPanel->RowCount(), 10'000);
                // The summary names the first ten moves that lost and counts the others.
                TBoard out = GoalBoard();
                ToggleCell(out, ParseSquare("f6"));
                ToggleCell(out, ParseSquare("e6"));
                const int atGoal = HufGet(*form_->Base, PosToIndex(GoalBoard()));
                const int atOut = HufGet(*form_->Base, PosToIndex(out));
                QStringList named;
                int lost = 0;
                for (int k = 0; k < 10'000; ++k)
                    if ((k % 2 == 0 ? atOut - atGoal : atGoal - atOut) + 1 > 0 && ++lost <= 10)
                        named << QString::fromUtf8("ход %1").arg(k + 1);
                QVERIFY(lost > 10);
                const QString expected = QString::fromUtf8("потеряли: %1 и ещё %2").arg(named.join(QStringLiteral(", "))).arg(lost - 10);
                QVERIFY2(form_->CoachPanel->CountText().contains(expected), qPrintable(form_->CoachPanel->CountText()));
            }
            // One step back is the position before the last move, as the board showed it.
            Control(Qt::Key_Z);
            QCOMPARE(form_->Line().Made(), 9'999);
            TBoard last = GoalBoard();
            ToggleCell(last, ParseSquare("f6"));
            ToggleCell(last, ParseSquare("e6"));
            QCOMPARE(form_->Board, last);
            QCOMPARE(form_->Caption(), QString::number(HufGet(*form_->Base, PosToIndex(last))));
            if (play) {
                form_->ToggleAdvice();
                form_->SetPlayMode(false);
            }
        }
    }

    // A line replayed from a paste is shown as the same line played move by move on the board: the
    // caption, the table, the marks, the panel's rows and count, and every step back.
    void aPastedLineIsShownAsTheSameLinePlayed() {
        const char* moves[] = {"f6e6", "e6f6", "g6g5", "g5g6"};
        QString text = QStringLiteral("f6g6h6f7g7h7f8g8h8");
        for (const char* move : moves) text += QLatin1Char(' ') + QLatin1String(move);
        PressTo(*form_, GoalBoard());
        form_->SetPlayMode(true);
        form_->ToggleAdvice();
        for (const char* move : moves) QVERIFY(form_->PlayBoardMove(MoveFromText(move)));
        std::vector<TShownState> played{ShownState(*form_)};
        std::vector<QString> rows, counts{form_->CoachPanel->CountText()};
        for (int k = 0; k < form_->CoachPanel->RowCount(); ++k) rows.push_back(form_->CoachPanel->RowText(k));
        for (int k = 0; k < 4; ++k) {
            QVERIFY(form_->StepBack());
            played.push_back(ShownState(*form_));
        }
        form_->ChangePosition(LowerLeft());
        SetClipboard(text);
        Control(Qt::Key_V);
        QVERIFY(ShownState(*form_) == played[0]);
        QCOMPARE(form_->CoachPanel->CountText(), counts[0]);
        QCOMPARE(form_->CoachPanel->RowCount(), static_cast<int>(rows.size()));
        for (int k = 0; k < form_->CoachPanel->RowCount(); ++k) QCOMPARE(form_->CoachPanel->RowText(k), rows[k]);
        for (int k = 1; k <= 4; ++k) {
            QVERIFY(form_->StepBack());
            QVERIFY2(ShownState(*form_) == played[k], qPrintable(QString::number(k)));
        }
    }

    void theReasonsAreSaidInEnglishWhenTheWindowSpeaksIt() {
        QVERIFY(UseLanguage(TLanguage::English, {QStringLiteral(KVORLAN_QM_DIR)}));
        SetClipboard(QStringLiteral("c3 d3 c3"));
        Control(Qt::Key_V);
        const QString said = form_->LastSaid();
        SetClipboard(QStringLiteral("c3 d3"));
        Control(Qt::Key_V);
        const QString count = form_->LastSaid();
        UseLanguage(TLanguage::Russian);
        QCOMPARE(said, QStringLiteral("The text on the clipboard is no position.\n"
                                      "square c3 is given twice: a position has nine different squares"));
        QCOMPARE(count, QStringLiteral("The text on the clipboard is no position.\n"
                                       "a position has nine pieces, but the number of squares given is 2 (c3 d3)"));
    }

    void pasteDuringTheBuildIsIgnored() {
        form_.reset();
        TBuildLog log;
        TBuildScript script;
        script.Progress = {ProgressAt(1, 47'071'640)};
        script.Boards = {LowerLeft()};
        script.AfterProgress = [&](std::size_t) {
            SetClipboard(QStringLiteral("f6 g6 h6 f7 g7 h7 f8 g8 h8"));
            QTest::keyClick(Form1, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(Form1->BuildPosition(), LowerLeft());
            QCOMPARE(Form1->Board, EmptyBoard);
        };
        form_ = MakeForm(ScriptedBuild(script, log), dialogs_);
        dialogs_->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form_));
        QVERIFY(StartUp(*form_));
        QCOMPARE(log.ProgressReports, 1);
        QCOMPARE(form_->Board, LowerLeft());
    }
};

KVORLAN_UI_TEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
