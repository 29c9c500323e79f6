// The coach on the window: play mode by mouse, drag and keyboard, the verdict after every move
// (board, table row, B), the count and the message at the goal, hints, the review stepped through
// with the history keys, and the line copied, replayed by Ctrl+V and read by kvorlan-cli review.
// The database is the reference builder's first levels, so every distance the tests expect is
// computed apart from the window.

#include <QClipboard>
#include <QFile>
#include <QScreen>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QAccessible>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <tuple>

#include "NearGoal.h"
#include "PracticeAnswers.h"
#include "UiTestSupport.h"
#include "ActionMenu.h"
#include "CoachPanel.h"
#include "Translations.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The goal corner with f6 on e6 and f7 on e7: distance 2.
const TBoard B = BoardFromSquares({"e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"});

int Sq(const char* name) { return ParseSquare(name); }

TMove Move(const char* text) {
    TMove m;
    ParseMove(text, m);
    return m;
}

// The position after the legal move `move`.
TBoard Moved(TBoard p, const char* move) {
    const TMove m = Move(move);
    p[m.From] = Empty;
    p[m.To] = Piece;
    return p;
}

QString Ru(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class CoachTest : public TWindowCase {
    Q_OBJECT

private:
    std::unique_ptr<TScratchDir> base_;  // the near table as a file, for kvorlan-cli
    std::vector<std::pair<std::int32_t, std::uint8_t>> near_;  // the positions it labels

    std::filesystem::path BaseFile() const { return base_->Path() / BaseFileName; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }
    void Click(const char* square) { QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(Sq(square))); }

    // Sets up `position` by edits, then switches to play mode.
    void PlayFrom(const TBoard& position) {
        PressTo(*form_, position);
        QCOMPARE(form_->Board, position);
        Key(Qt::Key_P);
        QVERIFY(form_->PlayMode());
    }

    // Plays each move by a click on its piece and one on its target.
    void ClickMoves(std::initializer_list<const char*> moves) {
        for (const char* move : moves) {
            const std::string m(move);
            Click(m.substr(0, 2).c_str());
            Click(m.substr(2, 2).c_str());
        }
    }

    // The review's cells of row `row`, joined by blanks.
    QString ReviewRow(int row) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << form_->Review()->Table().item(row, c)->text();
        return cells.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase() {
        base_ = std::make_unique<TScratchDir>();
        WriteNearGoalBase(BaseFile());
        for (std::int32_t i = 0; i < PositionCount; ++i)
            if (NearGoalTable()[i] != Unreached) near_.emplace_back(i, NearGoalTable()[i]);
    }
    void cleanupTestCase() { base_.reset(); }
    // Each case's window holds the near table in its store, which stands for a sound database:
    // around the goal corner every distance the cases meet is right.
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
        for (const auto& [index, value] : near_) HufPut(*form_->Base, index, value);
    }
    void cleanup() { CloseWindow(); }

    // Lines judged against the reference table's distances, written out and checked first.
    void theLinesDistancesAreTheReferences() {
        QCOMPARE(NearGoalDistance(B), 2);
        QCOMPARE(NearGoalDistance(Moved(B, "e6f6")), 1);
        QCOMPARE(NearGoalDistance(Moved(B, "e6e5")), 2);
        QCOMPARE(NearGoalDistance(Moved(Moved(B, "e6e5"), "e5d6")), 3);
        QCOMPARE(NearGoalDistance(Moved(B, "h7d5")), 3);
    }

    // Copies of a line share its moves: each sees the moves it had, a copy that goes on
    // differently leaves the others as they were.
    void eachCopyOfALineKeepsItsMoves() {
        TJudgedLine line = TJudgedLine::StartingAt(B, 2);
        line.Add(Move("e6e5"), Moved(B, "e6e5"), 2, 2);
        const TJudgedLine first = line;
        line.Add(Move("e5d6"), Moved(Moved(B, "e6e5"), "e5d6"), 2, 3);
        const TJudgedLine second = line;
        TJudgedLine other = first;
        other.Add(Move("e5f6"), Moved(Moved(B, "e6e5"), "e5f6"), 2, 1);
        QCOMPARE(first.Made(), 1);
        QCOMPARE(second.Made(), 2);
        QCOMPARE(second.At(1).Move, Move("e5d6"));
        QCOMPARE(second.At(1).Lost, 2);
        QCOMPARE(other.Made(), 2);
        QCOMPARE(other.At(1).Move, Move("e5f6"));
        QCOMPARE(other.At(1).Lost, 0);
        QVERIFY(second.Extends(first));
        QVERIFY(other.Extends(first));
        QVERIFY(!other.Extends(second));
        QVERIFY(!(other == second));
        line.Add(Move("d6e6"), Moved(second.End, "d6e6"), 3, 2);
        QCOMPARE(second.Made(), 2);
        QCOMPARE(line.Lost(), 3);
        QCOMPARE(other.Lost(), 1);
    }

    // A press on a piece and one on its target plays the move as one history step and says its
    // verdict and the count; a drag does the same; anything else changes nothing and says why.
    void playModeTakesMovesByMouse() {
        PlayFrom(B);
        QCOMPARE(form_->LastSaid(), Ru("Игра: нажмите фишку, затем поле, куда ей идти (или перетащите её)"));
        // An empty square first: nothing to move.
        Click("c3");
        QCOMPARE(form_->Board, B);
        QCOMPARE(form_->LastSaid(), Ru("На c3 нет фишки: нажмите сначала фишку, потом поле, куда ей идти"));
        // A target the piece cannot reach: nothing changes, the piece stays picked.
        Click("e6");
        QCOMPARE(form_->PickedCell(), Sq("e6"));
        Click("c6");
        QCOMPARE(form_->Board, B);
        QCOMPARE(form_->PickedCell(), Sq("e6"));
        QCOMPARE(form_->LastSaid(), Ru("Фишка с e6 не попадёт на c6 одним ходом: ни шагом, ни прыжками"));
        // A second click on the picked piece puts it back.
        Click("e6");
        QCOMPARE(form_->PickedCell(), -1);
        // So does a press off the squares: on the board's labels, or on the window beside the table.
        Click("e6");
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, QPoint(100, 260));
        QCOMPARE(form_->PickedCell(), -1);
        Click("e6");
        QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(300, 280));
        QCOMPARE(form_->PickedCell(), -1);
        QCOMPARE(form_->Board, B);
        // Another piece takes over the pick; the target then plays its move.
        Click("e7");
        QCOMPARE(form_->PickedCell(), Sq("e7"));
        Click("e6");
        QCOMPARE(form_->PickedCell(), Sq("e6"));
        Click("f6");
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->PickedCell(), -1);
        QCOMPARE(form_->LastSaid(), Ru("Лучший ход; ходов: 1, оптимум: 2"));
        // A drag from e7, picked first, to f7: the goal.
        Click("e7");
        QCOMPARE(form_->PickedCell(), Sq("e7"));
        QTest::mousePress(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(Sq("e7")));
        QTest::mouseMove(form_->BoardWidget, SquareCentre(Sq("f7")));
        QTest::mouseRelease(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(Sq("f7")));
        QCOMPARE(form_->Board, GoalBoard());
        QCOMPARE(form_->LastSaid(), Ru("Решено: ходов 2, меньше не бывает"));
        // One step per move: back to B in two steps.
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->Line().Made(), 1);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->Board, B);
        QCOMPARE(form_->Line().Made(), 0);
        // In edit mode a press toggles again.
        Key(Qt::Key_P);
        QVERIFY(!form_->PlayMode());
        Click("c3");
        QCOMPARE(form_->Board[Sq("c3")], Piece);
    }

    // Space on the framed piece, the arrows, Space on the target.
    void playModeTakesMovesByKeyboard() {
        PressTo(*form_, B);
        // The frame on e6 and shown: two clicks there in edit mode restore the board.
        Click("e6");
        Click("e6");
        Key(Qt::Key_Space);
        QVERIFY(form_->BoardWidget->Shown());
        QCOMPARE(form_->BoardWidget->Cell(), Sq("e6"));
        Key(Qt::Key_P);
        Key(Qt::Key_Space);
        QCOMPARE(form_->PickedCell(), Sq("e6"));
        // Space again puts it back, and once more picks it.
        Key(Qt::Key_Space);
        QCOMPARE(form_->PickedCell(), -1);
        Key(Qt::Key_Space);
        QCOMPARE(form_->PickedCell(), Sq("e6"));
        Key(Qt::Key_Right);
        Key(Qt::Key_Space);
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->LastSaid(), Ru("Лучший ход; ходов: 1, оптимум: 2"));
    }

    // Best, one lost, two lost, by the board, a table row and B; at the goal the message names the
    // moves that lost and how much.
    void everyMoveGetsItsVerdict() {
        PlayFrom(B);
        ClickMoves({"e6e5"});
        QCOMPARE(form_->LastSaid(), Ru("Потерян один ход; ходов: 1, оптимум: 2"));
        ClickMoves({"e5d6"});
        QCOMPARE(form_->LastSaid(), Ru("Потеряно два хода; ходов: 2, оптимум: 2"));
        // A table row: the advice is shown in edit mode's table; here played by its row.
        const auto& rows = form_->Advice().Rows;
        const auto back = std::find_if(rows.begin(), rows.end(), [](const TMoveRow& r) {
            return r.From == Sq("d6") && r.To == Sq("e6");
        });
        QVERIFY(back != rows.end());
        QVERIFY(form_->PlayRow(static_cast<int>(back - rows.begin())));
        QCOMPARE(form_->LastSaid(), Ru("Лучший ход; ходов: 3, оптимум: 2"));
        // B plays the best move twice more: the goal.
        Key(Qt::Key_B);
        QCOMPARE(form_->LastSaid(), Ru("Лучший ход; ходов: 4, оптимум: 2"));
        Key(Qt::Key_B);
        QCOMPARE(form_->Board, GoalBoard());
        QCOMPARE(form_->LastSaid(), Ru("Решено: ходов 5, а можно было 2: ход 1 потерял один ход, ход 2 потерял два хода"));
        const TJudgedLine& line = form_->Line();
        QCOMPARE(line.Made(), 5);
        QCOMPARE(line.Lost(), 3);
        const int lost[] = {1, 2, 0, 0, 0};
        for (int k = 0; k < 5; ++k) QCOMPARE(line.At(k).Lost, lost[k]);
    }

    // Two moves that each lost one, said in English as the window speaks it then.
    void theGoalMessageNamesTheMovesThatLost() {
        QVERIFY(UseLanguage(TLanguage::English, {QStringLiteral(KVORLAN_QM_DIR)}));
        PlayFrom(B);
        ClickMoves({"e6e5", "e5e6", "e6f6", "e7f7"});
        const QString said = form_->LastSaid();
        QVERIFY(UseLanguage(TLanguage::Russian));
        QCOMPARE(said, QStringLiteral("Solved in 4 moves; 2 were possible: move 1 and move 2 each lost one"));
    }

    // The mode shows under the board in play mode, with the count; edit mode draws nothing there.
    void theModeShowsUnderTheBoard() {
        const QRect strip(0, 269, 270, 15);
        PressTo(*form_, B);
        QCOMPARE(CountColor(form_->BoardWidget->Image(), strip, ExpectedWindowText()), 0);
        Key(Qt::Key_P);
        QVERIFY(CountColor(form_->BoardWidget->Image(), strip, ExpectedWindowText()) > 0);
        const QImage counted = form_->BoardWidget->Image().copy(strip);
        // The count changes with the move; the board's squares are left alone by the mark.
        ClickMoves({"e6f6"});
        QVERIFY(form_->BoardWidget->Image().copy(strip) != counted);
        QCOMPARE(CountColor(form_->BoardWidget->Image(), SquaresArea, ExpectedWindowText()), 0);
        QCOMPARE(form_->Caption(), QStringLiteral("1"));
    }

    // The first press shows the best move's piece, the second its target; each counts, a third
    // shows nothing new and does not; the goal message reports them.
    void hintsShowTheBestMoveAndAreCounted() {
        PlayFrom(B);
        Key(Qt::Key_I);
        const int from = form_->HintFrom();
        QVERIFY(from >= 0);
        QCOMPARE(form_->HintTo(), -1);
        QCOMPARE(form_->LastSaid(), Ru("Подсказка: лучший ход делает фишка с %1").arg(QString::fromLatin1(SquareNames[static_cast<std::size_t>(from)])));
        Key(Qt::Key_I);
        const int to = form_->HintTo();
        QVERIFY(to >= 0);
        TBoard after = B;
        after[from] = Empty;
        after[to] = Piece;
        QCOMPARE(NearGoalDistance(after), 1);
        Key(Qt::Key_I);
        QCOMPARE(form_->Line().Hints, 2);
        // The hint's squares are ringed on the board even with the advice hidden.
        Key(Qt::Key_H);
        QVERIFY(form_->AdviceHidden());
        QVERIFY(CountColor(form_->BoardWidget->Image(), SquareInterior(to), ExpectedOutline) > 0);
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(from));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(to));
        QCOMPARE(form_->HintFrom(), -1);
        Key(Qt::Key_B);
        QCOMPARE(form_->Board, GoalBoard());
        QCOMPARE(form_->LastSaid(), Ru("Решено: ходов 2, меньше не бывает; подсказок: 2"));
    }

    // R lists the line; the history keys step through it, the row of the move shown current.
    void theReviewListsTheLineAndTheHistoryStepsThroughIt() {
        PlayFrom(B);
        ClickMoves({"e6e5", "e5d6", "d6e6", "e6f6", "e7f7"});
        Key(Qt::Key_R);
        QVERIFY(form_->Review());
        QCOMPARE(form_->Review()->Table().rowCount(), 5);
        QCOMPARE(ReviewRow(0), Ru("1. e6e5 2 2 −1 ход"));
        QCOMPARE(ReviewRow(1), Ru("2. e5d6 2 3 −2 хода"));
        QCOMPARE(ReviewRow(2), Ru("3. d6e6 3 2 лучший"));
        QCOMPARE(ReviewRow(4), Ru("5. e7f7 1 0 лучший"));
        QCOMPARE(form_->Review()->Totals(), Ru("Ходов: 5, оптимум: 2, потеряно: 3"));
        QCOMPARE(form_->Review()->Table().currentRow(), 4);
        // The history keys work in the review's own window too.
        TReviewDialog* review = form_->Review();
        review->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(review));
        QTest::keyClick(review, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->Review()->Table().currentRow(), 3);
        form_->StepBack();
        QCOMPARE(form_->Board, Moved(Moved(Moved(B, "e6e5"), "e5d6"), "d6e6"));
        QCOMPARE(form_->Review()->Table().rowCount(), 5);
        QCOMPARE(form_->Review()->Table().currentRow(), 2);
        form_->StepForward();
        QCOMPARE(form_->Review()->Table().currentRow(), 3);
        // Another move from here is another line: the review lists it.
        form_->StepBack();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        ClickMoves({"e7f7"});
        QCOMPARE(form_->Review()->Table().rowCount(), 4);
        QCOMPARE(ReviewRow(3), Ru("4. e7f7 2 1 лучший"));
    }

    // Ctrl+Shift+C copies the line; kvorlan-cli review judges it as the window did; Ctrl+V replays
    // it, one history step per move.
    void theCopiedLineRoundTrips() {
        PlayFrom(B);
        ClickMoves({"e6e5", "e5d6", "d6e6", "e6f6", "e7f7"});
        const TJudgedLine played = form_->Line();
        Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text, QStringLiteral("e6 g6 h6 e7 g7 h7 f8 g8 h8\ne6e5 e5d6 d6e6 e6f6 e7f7\n"));

        QProcess cli;
        cli.start(QStringLiteral(KVORLAN_CLI_PATH),
                  {QStringLiteral("review"), QStringLiteral("--json"), QStringLiteral("--db"),
                   QString::fromStdString(BaseFile().string())});
        QVERIFY(cli.waitForStarted());
        cli.write(text.toUtf8());
        cli.closeWriteChannel();
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject j = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        // The line's distances as the table holds them: 2 -> 2 -> 3 -> 2 -> 1 -> 0.
        struct TExpected {
            const char* Move;
            int Before, After, Lost;
        };
        const TExpected expected[] = {
            {"e6e5", 2, 2, 1}, {"e5d6", 2, 3, 2}, {"d6e6", 3, 2, 0}, {"e6f6", 2, 1, 0}, {"e7f7", 1, 0, 0}};
        QCOMPARE(j[QStringLiteral("made")].toInt(), 5);
        QCOMPARE(j[QStringLiteral("optimal")].toInt(), 2);
        QCOMPARE(j[QStringLiteral("lost")].toInt(), 3);
        QCOMPARE(played.Made(), 5);
        QCOMPARE(played.StartDistance, 2);
        QCOMPARE(played.Lost(), 3);
        const QJsonArray moves = j[QStringLiteral("moves")].toArray();
        QCOMPARE(moves.size(), 5);
        for (int k = 0; k < 5; ++k) {
            const TJudgedMove& m = played.At(k);
            const QJsonObject o = moves[k].toObject();
            QCOMPARE(o[QStringLiteral("move")].toString(), QString::fromLatin1(expected[k].Move));
            QCOMPARE(o[QStringLiteral("before")].toInt(), expected[k].Before);
            QCOMPARE(o[QStringLiteral("after")].toInt(), expected[k].After);
            QCOMPARE(o[QStringLiteral("lost")].toInt(), expected[k].Lost);
            QCOMPARE(QString::fromStdString(m.Move.Text()), QString::fromLatin1(expected[k].Move));
            QCOMPARE(m.Before, expected[k].Before);
            QCOMPARE(m.After, expected[k].After);
            QCOMPARE(m.Lost, expected[k].Lost);
        }

        // Elsewhere in edit mode, the text pasted: the start and five moves, six steps.
        Key(Qt::Key_P);
        PressTo(*form_, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form_->Board, GoalBoard());
        QCOMPARE(form_->Line(), played);
        const TBoard steps[] = {Moved(B, "e6e5"), Moved(Moved(B, "e6e5"), "e5d6")};
        for (int k = 0; k < 3; ++k) form_->StepBack();
        QCOMPARE(form_->Board, steps[1]);
        form_->StepBack();
        QCOMPARE(form_->Board, steps[0]);
        form_->StepBack();
        QCOMPARE(form_->Board, B);
        form_->StepBack();
        QCOMPARE(form_->Board, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));

        // A line with a move that cannot be played changes nothing and says which.
        QGuiApplication::clipboard()->setText(QStringLiteral("e6 g6 h6 e7 g7 h7 f8 g8 h8\ne6f6 e6f7\n"));
        const TShownState before = ShownState(*form_);
        Key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(ShownState(*form_) == before);
        QCOMPARE(form_->LastSaid(), Ru("Ход 2, e6f7, невозможен: на e6 нет фишки"));
    }

    // Without a database the moves are played but judged by nothing: no verdict, no review.
    void withoutADatabaseMovesAreNotJudged() {
        CloseWindow();
        QVERIFY(OpenWindow(TStart::Active));
        QVERIFY(!form_->HasSoundTable());
        PlayFrom(B);
        ClickMoves({"e6f6"});
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->LastSaid(), Ru("Ход сыгран, но оценить его нельзя: нет базы данных, которой можно верить"));
        QVERIFY(!form_->Line().Judged());
        Key(Qt::Key_I);
        QCOMPARE(form_->HintFrom(), -1);
        Key(Qt::Key_R);
        QVERIFY(!form_->Review());
        QCOMPARE(form_->LastSaid(), Ru("Разбирать нечего: партия начинается с позиции, которую оценила база данных"));
    }

    // Practice starts in play mode with the advice hidden, its line at the distance asked.
    void practiceStartsInPlayModeWithTheAdviceHidden() {
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(form_->PlayMode());
        QVERIFY(form_->AdviceHidden());
        QVERIFY(!form_->StringGrid1->isVisible());
        QCOMPARE(NearGoalDistance(form_->Board), 3);
        QCOMPARE(form_->Line().StartDistance, 3);
        QCOMPARE(form_->Line().Made(), 0);
    }

    // The record the coach panel shows, with the advice hidden so that the panel stands in the
    // table's place. Its figures come from the near table's distances checked above.
    TLineSummary PanelSummary() {
        // A missing record fails the case's comparisons: its summary stands at nothing.
        return form_->Record() ? form_->Record()->Summary() : TLineSummary{-1, -1};
    }

    void PlayOnThePanel(const TBoard& position) {
        PlayFrom(position);
        Key(Qt::Key_H);
        QVERIFY(form_->CoachPanel->isVisible());
        QVERIFY(!form_->StringGrid1->isVisible());
        QCOMPARE(form_->CoachPanel->geometry(), QRect(GridLeft, GridTop, GridWidth, GridHeight));
    }

    // A move made by B is shown, and the summary at the goal says so; the same line played by the
    // player alone is solved without help.
    void afterTheBestMoveKeyTheSummarySaysTheMoveWasShown() {
        PlayOnThePanel(B);
        ClickMoves({"e6f6"});
        Key(Qt::Key_B);
        QCOMPARE(form_->Board, GoalBoard());
        TLineSummary summary = PanelSummary();
        QCOMPARE(summary.Made, 2);
        QCOMPARE(summary.Shown, 1);
        QVERIFY(!summary.Unaided);
        QCOMPARE(form_->CoachPanel->CountText(), Ru("Решено: ходов 2, оптимум 2; ни один ход не потерян; показано ходов: 1"));
        QVERIFY(form_->CoachPanel->RowText(1).contains(Ru("показан")));
        QVERIFY(!form_->CoachPanel->RowText(0).contains(Ru("показан")));

        CloseWindow();
        init();
        PlayOnThePanel(B);
        ClickMoves({"e6f6", "e7f7"});
        QCOMPARE(form_->Board, GoalBoard());
        summary = PanelSummary();
        QCOMPARE(summary.Shown, 0);
        QVERIFY(summary.Unaided);
        QCOMPARE(form_->CoachPanel->CountText(), Ru("Решено: ходов 2, оптимум 2; ни один ход не потерян; без помощи"));
    }

    // A move that lost, taken back with Ctrl+Z, stays in the record with what it lost; a table row
    // played while the table is on show counts as shown, and a hint counts once per thing shown.
    void aTakenBackLossStaysInTheRecord() {
        PlayOnThePanel(B);
        ClickMoves({"e6e5"});
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->Board, B);
        Key(Qt::Key_I);
        Key(Qt::Key_I);
        Key(Qt::Key_I);
        ClickMoves({"e6f6", "e7f7"});
        QCOMPARE(form_->Board, GoalBoard());
        TLineSummary summary = PanelSummary();
        QCOMPARE(summary.Made, 2);
        QCOMPARE(summary.Lost, 0);
        QCOMPARE(summary.TakenBack, 1);
        QCOMPARE(summary.TakenBackLost, 1);
        QCOMPARE(summary.Hints, 2);
        QVERIFY(!summary.Unaided);
        QCOMPARE(form_->CoachPanel->RowCount(), 3);
        QVERIFY(form_->CoachPanel->RowText(0).contains(Ru("взят назад")));
        QVERIFY(form_->CoachPanel->CountText().contains(Ru("взято назад ходов: 1, они потеряли: 1")));

        // With the table on show a row is the advice's move.
        CloseWindow();
        init();
        PlayFrom(B);
        const auto& rows = form_->Advice().Rows;
        QVERIFY(!rows.empty());
        QVERIFY(form_->PlayRow(0));
        summary = PanelSummary();
        QCOMPARE(summary.Shown, 1);
    }

    // The note after a press on a piece and one on its target stands after the release, in the
    // panel, and no tip covers the board: the next presses play there.
    void theNoteOutlastsTheReleaseAndTakesNoPress() {
        PlayOnThePanel(B);
        Click("e6");
        QTest::mousePress(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(Sq("e5")));
        const QString verdict = Ru("Потерян один ход; ходов: 1, оптимум: 2");
        QCOMPARE(form_->CoachPanel->NoteText(), verdict);
        QTest::mouseRelease(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(Sq("e5")));
        QTest::qWait(50);
        QCOMPARE(form_->CoachPanel->NoteText(), verdict);
        QCOMPARE(form_->LastSaid(), verdict);
        QVERIFY(!QToolTip::isVisible());
        // A refusal stands there too; a press under it plays on the board.
        Click("c3");
        QCOMPARE(form_->CoachPanel->NoteText(), Ru("На c3 нет фишки: нажмите сначала фишку, потом поле, куда ей идти"));
        QVERIFY(!QToolTip::isVisible());
        const QPoint middle(BoardLeft + Files * CellSize / 2, BoardTop + Ranks * CellSize / 2);
        QCOMPARE(QApplication::widgetAt(form_->mapToGlobal(middle)), static_cast<QWidget*>(form_->BoardWidget));
        ClickMoves({"e5f6"});
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->CoachPanel->NoteText(), Ru("Лучший ход; ходов: 2, оптимум: 2"));
        // With the table on show in play mode the note stands under the board, not over it.
        Key(Qt::Key_H);
        QVERIFY(!form_->CoachPanel->isVisible());
        ClickMoves({"e7f7"});
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(form_->LastSaid().startsWith(Ru("Решено")));
    }

    // Choosing a row of the panel, by mouse or keys, shows the position its move was made from;
    // the record stays as it was, and a move that lost names a best one.
    void panelRowsDriveTheBoard() {
        PlayOnThePanel(B);
        ClickMoves({"e6e5", "e5f6", "e7f7"});
        QCOMPARE(form_->Board, GoalBoard());
        QListWidget& rows = *form_->CoachPanel->Rows();
        QCOMPARE(rows.count(), 3);
        QVERIFY(form_->CoachPanel->RowText(0).contains(Ru("лучше")));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualItemRect(rows.item(0)).center());
        QCOMPARE(form_->Board, B);
        rows.setFocus();
        QTest::keyClick(&rows, Qt::Key_Down);
        QCOMPARE(form_->Board, Moved(B, "e6e5"));
        QTest::keyClick(&rows, Qt::Key_Down);
        QCOMPARE(form_->Board, Moved(B, "e6f6"));
        QCOMPARE(form_->Caption(), QStringLiteral("1"));
        const TLineSummary summary = PanelSummary();
        QCOMPARE(summary.Made, 3);
        QCOMPARE(summary.TakenBack, 0);
        QVERIFY(summary.Reached);
        QVERIFY(form_->CoachPanel->CountText().startsWith(Ru("Решено: ходов 3, оптимум 2")));
        // Playing on from a chosen position takes back the moves after it.
        rows.setCurrentRow(1);
        QCOMPARE(form_->Board, Moved(B, "e6e5"));
        ClickMoves({"e5e6"});
        QCOMPARE(PanelSummary().TakenBack, 2);
        QCOMPARE(PanelSummary().Made, 2);
    }

    // Ctrl+R starts the last practice again as a new line; Ctrl+Shift+N draws a new start at the
    // same distance without asking. Before any practice, retry changes nothing and says why.
    void retryAndNext() {
        Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form_->LastSaid(), Ru("Упражнения ещё не было: Ctrl+N — начать"));
        QCOMPARE(form_->Board, EmptyBoard);
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        const TBoard start = form_->Board;
        QCOMPARE(NearGoalDistance(start), 3);
        Key(Qt::Key_B);
        QCOMPARE(NearGoalDistance(form_->Board), 2);
        QCOMPARE(PanelSummary().Shown, 1);
        Key(Qt::Key_P);  // edit mode with the advice shown: retry puts the practice's back
        Key(Qt::Key_H);
        Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form_->Board, start);
        QVERIFY(form_->PlayMode());
        QVERIFY(form_->AdviceHidden());
        QVERIFY(form_->CoachPanel->isVisible());
        QCOMPARE(form_->Line().Made(), 0);
        QCOMPARE(form_->Line().StartDistance, 3);
        QCOMPARE(PanelSummary().Made, 0);
        QCOMPARE(PanelSummary().Shown, 0);
        QCOMPARE(form_->CoachPanel->RowCount(), 0);
        // Retried at the start itself, the line starts afresh too: the hint taken there goes.
        Key(Qt::Key_I);
        QCOMPARE(PanelSummary().Hints, 1);
        Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form_->Board, start);
        QCOMPARE(PanelSummary().Hints, 0);

        bool asked = false;
        WhenAsked([&](TPracticeDialog& dialog) {
            asked = true;
            dialog.reject();
        });
        std::vector<TBoard> starts{start};
        for (int k = 0; k < 6; ++k) {
            Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(NearGoalDistance(form_->Board), 3);
            QCOMPARE(form_->Line().Made(), 0);
            QCOMPARE(*form_->PracticeStart(), form_->Board);
            if (std::find(starts.begin(), starts.end(), form_->Board) == starts.end()) starts.push_back(form_->Board);
        }
        QVERIFY(!asked);
        QVERIFY2(starts.size() >= 2, "every draw gave the same start");
        // Ctrl+N still asks, and takes the answer that waited.
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(asked);
    }

    // The panel's two buttons do what Ctrl+R and Ctrl+Shift+N do, clicked or pressed with Space
    // after Tab has brought the focus to them from the panel's rows; a screen reader names them by
    // what they do, with their keys.
    void thePanelsButtonsRetryAndDrawTheNext() {
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(4);
        Key(Qt::Key_N, Qt::ControlModifier);
        const TBoard start = form_->Board;
        QCOMPARE(NearGoalDistance(start), 4);
        QPushButton* retry = form_->CoachPanel->RetryButton();
        QPushButton* next = form_->CoachPanel->NextButton();
        QVERIFY(retry->isVisible() && next->isVisible());
        for (const auto& [button, name, keys] :
             {std::tuple{retry, "упражнение заново: та же начальная позиция", "Ctrl+R"},
              std::tuple{next, "следующее упражнение: новая случайная позиция на том же расстоянии", "Ctrl+Shift+N"}}) {
            QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(readable->role(), QAccessible::Button);
            QCOMPARE(readable->text(QAccessible::Name), Ru(name));
            QCOMPARE(readable->text(QAccessible::Description), QString::fromLatin1(keys));
        }
        Key(Qt::Key_B);
        QCOMPARE(form_->Line().Made(), 1);
        QTest::mouseClick(retry, Qt::LeftButton);
        QCOMPARE(form_->Board, start);
        QCOMPARE(form_->Line().Made(), 0);
        QCOMPARE(form_->CoachPanel->RowCount(), 0);

        bool asked = false;
        WhenAsked([&](TPracticeDialog& dialog) {
            asked = true;
            dialog.reject();
        });
        std::vector<TBoard> starts{start};
        for (int k = 0; k < 6; ++k) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(NearGoalDistance(form_->Board), 4);
            QCOMPARE(*form_->PracticeStart(), form_->Board);
            if (std::find(starts.begin(), starts.end(), form_->Board) == starts.end()) starts.push_back(form_->Board);
        }
        QVERIFY(!asked);
        QVERIFY2(starts.size() >= 2, "every draw gave the same start");

        // By keys: Tab from the rows to the retry button, Space; Tab on to the next one.
        const TBoard drawn = form_->Board;
        Key(Qt::Key_B);
        form_->CoachPanel->Rows()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), retry);
        QTest::keyClick(retry, Qt::Key_Space);
        QCOMPARE(form_->Board, drawn);
        QCOMPARE(form_->Line().Made(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QTest::keyClick(next, Qt::Key_Space);
        QCOMPARE(NearGoalDistance(form_->Board), 4);
        QVERIFY(!asked);
        // Ctrl+N still asks, and takes the answer that waited.
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(asked);
    }

    // The language chosen in the window's menu is kept at once and is the next start's, unless
    // --lang asks for another; a first start, with nothing kept, speaks the locale's language. A
    // second window shows the choice in its menu.
    void theLanguageChosenInTheMenuIsTheNextStarts() {
        QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kvorlan/kvorlan.conf"));
        QVERIFY(!qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
        QVERIFY(!TWindowSettings::Load().Language);
        QCOMPARE(StartLanguage(std::nullopt, std::nullopt), LocaleLanguage());
        QCOMPARE(StartLanguage(TLanguage::English, std::nullopt), TLanguage::English);
        const auto languages = [this] {
            QMenu* menu = BuildActionMenu(*form_->BoardWidget);
            return menu->actions().back()->menu();
        };
        const auto checked = [](QMenu* menu) {
            QStringList names;
            for (QAction* entry : menu->actions())
                if (entry->isChecked()) names << entry->text();
            return names;
        };
        form_->KeepSettings = true;
        form_->RestoreSettings(TWindowSettings::Load());
        QMenu* menu = languages();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(checked(menu), QStringList{Ru("Русский")});
        menu->actions()[1]->trigger();
        QCOMPARE(form_->LastSaid(), Ru("Язык окна со следующего запуска: English"));
        // Kept at once, before the window closes.
        QCOMPARE(TWindowSettings::Load().Language, std::optional{TLanguage::English});
        QVERIFY(form_->close());
        CloseWindow();

        const TWindowSettings kept = TWindowSettings::Load();
        QCOMPARE(kept.Language, std::optional{TLanguage::English});
        QCOMPARE(StartLanguage(std::nullopt, kept.Language), TLanguage::English);
        QCOMPARE(StartLanguage(TLanguage::Russian, kept.Language), TLanguage::Russian);
        QVERIFY(OpenWindow());
        form_->KeepSettings = true;
        form_->RestoreSettings(TWindowSettings::Load());
        QCOMPARE(checked(languages()), QStringList{QStringLiteral("English")});
        languages()->actions()[0]->trigger();
        QCOMPARE(TWindowSettings::Load().Language, std::optional{TLanguage::Russian});
        QVERIFY(form_->close());
    }

    // What a window keeps on close the next one restores: its place, the mode, the practice
    // distance and the advice hidden; a place off the screen comes back onto it. A first start
    // (the test's own configuration folder) finds nothing and keeps the window's own place.
    void settingsAreRestoredInASecondWindow() {
        const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kvorlan/kvorlan.conf");
        QVERIFY(!qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
        QFile::remove(file);
        form_->KeepSettings = true;
        form_->RestoreSettings(TWindowSettings::Load());
        QCOMPARE(form_->Bounds(), QRect(503, 225, 407, 312));
        QVERIFY(!form_->PlayMode());
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(form_->PlayMode(), qPrintable(form_->LastSaid()));
        QVERIFY(form_->AdviceHidden());
        form_->MoveBounds({120, 90});
        QVERIFY(form_->close());
        CloseWindow();
        QVERIFY(QFile::exists(file));

        init();
        QVERIFY(!form_->PlayMode());
        form_->KeepSettings = true;
        form_->RestoreSettings(TWindowSettings::Load());
        QCOMPARE(form_->Bounds(), QRect(120, 90, 407, 312));
        QCOMPARE(form_->pos(), QPoint(120, 90));
        QVERIFY(form_->PlayMode());
        QVERIFY(form_->AdviceHidden());
        QVERIFY(form_->CoachPanel->isVisible());
        QCOMPARE(*form_->KeptSettings().PracticeDistance, 3);
        // The question starts at the distance kept.
        int asked = 0;
        WhenAsked([&](TPracticeDialog& dialog) {
            asked = dialog.Field()->value();
            dialog.reject();
        });
        Key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(asked, 3);

        TWindowSettings away;
        away.Place = QRect(30000, 30000, 407, 312);
        away.Save();
        CloseWindow();
        init();
        form_->RestoreSettings(TWindowSettings::Load());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(QRect(form_->pos(), form_->Bounds().size())));
        QFile::remove(file);
    }

    // A practice is journalled move by move as it is played, shown moves and take-backs among
    // them; the next time its start comes the player's best is said; G shows the progress window
    // on the journal's games.
    void aPracticeIsJournalledAndItsRecordShownTheNextTime() {
        const TScratchDir folder;
        const std::filesystem::path file = folder.Path() / "journal.sqlite";
        form_->JournalPath = file;
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        const TBoard start = form_->Board;
        QVERIFY(form_->Journal());
        QVERIFY(form_->JournalGame());
        Key(Qt::Key_B);
        Key(Qt::Key_B);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_B);
        Key(Qt::Key_B);
        QCOMPARE(form_->Board, GoalBoard());
        QVERIFY(!form_->JournalGame());  // ended at the goal
        // What the journal holds, read by a journal of its own as another program would.
        {
            TJournalOpen other = OpenJournal(file);
            QVERIFY(other.Journal);
            const std::vector<TJournalGame> games = other.Journal->Games();
            QCOMPARE(games.size(), std::size_t{1});
            const TJournalGame& game = games.front();
            QCOMPARE(game.Start, PosToIndex(start));
            QCOMPARE(game.Origin, TGameOrigin::Practice);
            QCOMPARE(game.Optimal, 3);
            QVERIFY(game.Ended);
            QVERIFY(game.Solved);
            const TEventKind kinds[] = {TEventKind::Shown, TEventKind::Shown, TEventKind::TakeBack, TEventKind::Shown,
                                        TEventKind::Shown};
            QCOMPARE(game.Events.size(), std::size_t{5});
            for (std::size_t k = 0; k < 5; ++k) QCOMPARE(game.Events[k].Kind, kinds[k]);
            QCOMPARE(NearGoalDistance(start), game.Events[0].Before);
            const TGameSummary summary = Summarise(game);
            QCOMPARE(summary.Made, 3);
            QCOMPARE(summary.TakenBack, 1);
            QCOMPARE(summary.Shown, 4);
            QVERIFY(!summary.Perfect);
        }
        // The same start again: its best is said, and a new game begins.
        Key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form_->Board, start);
        QCOMPARE(form_->LastSaid(), Ru("Ваш лучший результат: ходов 3, потеряно 0"));
        QCOMPARE(form_->CoachPanel->NoteText(), form_->LastSaid());
        QVERIFY(form_->JournalGame());
        Key(Qt::Key_G);
        QVERIFY(form_->Progress());
        QCOMPARE(form_->Progress()->Figures().Games.size(), std::size_t{2});
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    // A damaged journal is said once, under the board's notes, never in a box; it is left as it is
    // and the window goes on without it.
    void aDamagedJournalIsSaidOnceAndLeftAlone() {
        const TScratchDir folder;
        const std::filesystem::path file = folder.Path() / "journal.sqlite";
        {
            QFile damaged(QString::fromStdString(file.string()));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        form_->JournalPath = file;
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(NearGoalDistance(form_->Board), 3);
        QVERIFY(!form_->Journal());
        QVERIFY2(form_->LastSaid().contains(Ru("не открыт")), qPrintable(form_->LastSaid()));
        QCOMPARE(form_->CoachPanel->NoteText(), form_->LastSaid());
        Key(Qt::Key_B);
        QCOMPARE(form_->LastSaid(), Ru("Лучший ход; ходов: 1, оптимум: 3"));
        Key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!form_->LastSaid().contains(Ru("не открыт")));
        QVERIFY(dialogs_->Errors.isEmpty());
        QFile kept(QString::fromStdString(file.string()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(4096, 'x'));
    }
};

KVORLAN_UI_TEST_MAIN(CoachTest)
#include "CoachTest.moc"
