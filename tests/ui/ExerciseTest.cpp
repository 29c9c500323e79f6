// The player's mistakes drilled on the window: a move that lost in a practice comes back as an
// exercise, due at once; E sets it up in play mode with the advice hidden; a right answer moves it
// a Leitner box up, a wrong one back to the first with a best move outlined and named; a move the
// advice made answers nothing. The journal is read through an SQLite connection of the test's own,
// as another program would read it, and the intervals expected are the ones the scheduler
// documents (1, 3, 7, 14 and 30 days for boxes 1 to 5), written out here. Every distance comes
// from the reference builder's first levels.

#include <QDateTime>
#include <QFile>

#include <QMenu>

#include "ActionMenu.h"
#include "CoachPanel.h"
#include "NearGoal.h"
#include "puzzle/PositionIndex.h"
#include "PracticeAnswers.h"
#include "Shortcuts.h"
#include "journal/Sqlite.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

QString Ru(const char* text) { return QString::fromUtf8(text); }

TMove Move(const std::string& text) { return MoveFromText(text); }

std::int64_t NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// One exercise as the journal's table holds it.
struct TExerciseRow {
    std::int32_t Position = 0;
    int Box = 0;
    std::int64_t Due = 0;
};

// One answer as the journal's table holds it.
struct TAnswerRow {
    std::int64_t At = 0;
    TMove Move;
    int Before = 0;
    int After = 0;
};

std::vector<TExerciseRow> ExerciseRows(const std::filesystem::path& file) {
    TSqlite db(file, SQLITE_OPEN_READWRITE);
    TStatement s(db, "SELECT position, box, due FROM exercises ORDER BY position");
    std::vector<TExerciseRow> rows;
    while (s.Step()) rows.push_back({static_cast<std::int32_t>(s.Int(0)), static_cast<int>(s.Int(1)), s.Int(2)});
    return rows;
}

std::vector<TAnswerRow> AnswerRows(const std::filesystem::path& file) {
    TSqlite db(file, SQLITE_OPEN_READWRITE);
    TStatement s(db, "SELECT at, from_cell, to_cell, before, after FROM answers ORDER BY at");
    std::vector<TAnswerRow> rows;
    while (s.Step())
        rows.push_back({s.Int(0), {static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2))}, static_cast<int>(s.Int(3)),
                        static_cast<int>(s.Int(4))});
    return rows;
}

std::int64_t GameRows(const std::filesystem::path& file) {
    TSqlite db(file, SQLITE_OPEN_READWRITE);
    return db.Number("SELECT count(*) FROM games");
}

// The rows due at `now`, counted here.
int DueRows(const std::vector<TExerciseRow>& rows, std::int64_t now) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [now](const TExerciseRow& r) { return r.Due <= now; }));
}

QString DueLine(int due) { return Ru("Ошибок на повторении: %1 (E)").arg(due); }

}  // namespace

class ExerciseTest : public TWindowCase {
    Q_OBJECT

private:
    std::vector<std::pair<std::int32_t, std::uint8_t>> near_;  // the positions the near table labels
    std::unique_ptr<TScratchDir> folder_;                      // the case's journal folder

    std::filesystem::path JournalFile() const { return folder_->Path() / "journal.sqlite"; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }
    // Plays `move` by a click on its piece and one on its target.
    void ClickMove(const TMove& move) {
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(move.From));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(move.To));
    }

    // A practice at distance 3 whose first move loses: its start, now an exercise.
    TBoard MakeMistake() {
        std::uint64_t seed = 1;
        form_->PracticeSeed = [seed]() mutable { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        const TBoard start = form_->Board;
        int after = -1;
        const std::string losing = NearGoalLosingMove(start, &after);
        if (NearGoalDistance(start) != 3 || losing.empty() || after < 3) return EmptyBoard;
        ClickMove(Move(losing));
        return form_->Line().Made() == 1 ? start : EmptyBoard;
    }

    // A move from `position` that brings the goal nearer by the table, among the window's rows.
    TMove RightMove(const TBoard& position) {
        for (const TMoveRow& row : form_->Advice().Rows) {
            const TMove m{row.From, row.To};
            if (NearGoalDistance(Moved(position, m)) == NearGoalDistance(position) - 1) return m;
        }
        return {};
    }

private slots:
    void initTestCase() {
        for (std::int32_t i = 0; i < PositionCount; ++i)
            if (NearGoalTable()[i] != Unreached) near_.emplace_back(i, NearGoalTable()[i]);
    }
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
        for (const auto& [index, value] : near_) HufPut(*form_->Base, index, value);
        folder_ = std::make_unique<TScratchDir>();
        form_->JournalPath = JournalFile();
    }
    void cleanup() {
        CloseWindow();
        folder_.reset();
    }

    // The mistake is due at once and counted; E sets it up as a practice starts; a right answer
    // moves it to box 2, due three days after the answer, and nothing else is due then.
    void aMistakeComesBackAndARightAnswerMovesItUp() {
        const TBoard start = MakeMistake();
        QCOMPARE(NearGoalDistance(start), 3);
        std::vector<TExerciseRow> rows = ExerciseRows(JournalFile());
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].Position, PosToIndex(start));
        QCOMPARE(rows[0].Box, 1);
        QCOMPARE(DueRows(rows, NowMs()), 1);
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(1));

        // Away in edit mode on another position, then E.
        Key(Qt::Key_P);
        QVERIFY(!form_->PlayMode());
        PressTo(*form_, LowerLeft());
        Key(Qt::Key_E);
        QCOMPARE(form_->Board, start);
        QVERIFY(form_->PlayMode());
        QVERIFY(form_->AdviceHidden());
        QVERIFY(form_->CoachPanel->isVisible());
        QVERIFY(!form_->StringGrid1->isVisible());
        QVERIFY(form_->ShownMarks().empty());
        QCOMPARE(form_->LastSaid(),
                 Ru("Повторение ошибки: найдите ход, который приближает к цели (на повторении: 1)"));
        QCOMPARE(form_->CoachPanel->NoteText(), form_->LastSaid());
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(1));

        const TMove right = RightMove(start);
        QVERIFY(right.From >= 0);
        const std::int64_t before = NowMs();
        ClickMove(right);
        const std::int64_t after = NowMs();
        QCOMPARE(form_->Board, Moved(start, right));
        const std::vector<TAnswerRow> answers = AnswerRows(JournalFile());
        QCOMPARE(answers.size(), std::size_t{1});
        QCOMPARE(answers[0].Move, right);
        QCOMPARE(answers[0].Before, 3);
        QCOMPARE(answers[0].After, 2);
        QVERIFY(answers[0].At >= before && answers[0].At <= after);
        rows = ExerciseRows(JournalFile());
        QCOMPARE(rows.size(), std::size_t{1});
        QCOMPARE(rows[0].Box, 2);
        QCOMPARE(rows[0].Due, answers[0].At + 3 * Day);
        QCOMPARE(DueRows(rows, NowMs()), 0);
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(0));
        QCOMPARE(form_->LastSaid(), Ru("Верно: %1 приближает к цели; снова через 3 дн.; больше ошибок на повторении нет")
                                        .arg(QString::fromStdString(right.Text())));
        // The exercise is no game of the journal's: only the practice is.
        QCOMPARE(GameRows(JournalFile()), 1);

        // Nothing due: E says when the next one is, and leaves the board.
        const TBoard shown = form_->Board;
        Key(Qt::Key_E);
        QCOMPARE(form_->Board, shown);
        QVERIFY2(form_->LastSaid().startsWith(Ru("Ошибок на повторении сейчас нет; ближайшая — ")),
                 qPrintable(form_->LastSaid()));
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    // An exercise in box 3 that has fallen due: a move the advice plays, or one after a hint,
    // answers nothing; the menu's entry sets it up too; a wrong answer puts it back in box 1, due
    // a day later, and the board goes back to it with a best move outlined and named.
    void aWrongAnswerGoesBackToTheFirstBox() {
        const TBoard start = MakeMistake();
        QCOMPARE(NearGoalDistance(start), 3);
        {
            TSqlite db(JournalFile(), SQLITE_OPEN_READWRITE);
            db.Exec("UPDATE exercises SET box = 3, due = 0");
        }
        Key(Qt::Key_E);
        QCOMPARE(form_->Board, start);
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(DueRows(ExerciseRows(JournalFile()), NowMs())));
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(1));

        // B plays a best move for the player: no answer, the exercise keeps its box and stays due.
        Key(Qt::Key_B);
        QCOMPARE(NearGoalDistance(form_->Board), 2);
        QCOMPARE(form_->LastSaid(), Ru("Ход сделан с подсказкой и не засчитан: ошибка остаётся на повторении"));
        QVERIFY(AnswerRows(JournalFile()).empty());
        QCOMPARE(ExerciseRows(JournalFile())[0].Box, 3);
        QVERIFY(!form_->Exercise());

        // So does a move made after a hint.
        Key(Qt::Key_E);
        QCOMPARE(form_->Board, start);
        Key(Qt::Key_I);
        QCOMPARE(form_->HintFrom(), form_->Advice().Rows.front().From);
        ClickMove(Move(NearGoalLosingMove(start)));
        QCOMPARE(form_->LastSaid(), Ru("Ход сделан с подсказкой и не засчитан: ошибка остаётся на повторении"));
        QVERIFY(AnswerRows(JournalFile()).empty());
        QCOMPARE(ExerciseRows(JournalFile())[0].Box, 3);

        // The menu's entry sets it up as the key does.
        QMenu* menu = BuildActionMenu(*form_);
        const auto entry = std::find(std::begin(Shortcuts), std::end(Shortcuts), &ExercisesShortcut);
        QVERIFY(entry != std::end(Shortcuts));
        QAction* exercises = menu->actions()[static_cast<qsizetype>(entry - std::begin(Shortcuts))];
        // Its text counts the exercises due, as the journal's rows do.
        QVERIFY2(exercises->text().contains(QStringLiteral(" (%1)\t").arg(DueRows(ExerciseRows(JournalFile()), NowMs()))),
                 qPrintable(exercises->text()));
        exercises->trigger();
        delete menu;
        QCOMPARE(form_->Board, start);
        QVERIFY(form_->Exercise() && !form_->Exercise()->Answered);
        int lostTo = -1;
        const TMove wrong = Move(NearGoalLosingMove(start, &lostTo));
        ClickMove(wrong);
        const std::vector<TAnswerRow> answers = AnswerRows(JournalFile());
        QCOMPARE(answers.size(), std::size_t{1});
        QCOMPARE(answers[0].Move, wrong);
        QCOMPARE(answers[0].Before, 3);
        QCOMPARE(answers[0].After, lostTo);
        const std::vector<TExerciseRow> rows = ExerciseRows(JournalFile());
        QCOMPARE(rows[0].Box, 1);
        QCOMPARE(rows[0].Due, answers[0].At + 1 * Day);
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(DueRows(rows, NowMs())));
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(0));

        // Back at the exercise, a best move outlined on its two squares and named in the note.
        QCOMPARE(form_->Board, start);
        QVERIFY(form_->Exercise() && form_->Exercise()->Wrong);
        const TMove best = form_->Exercise()->Best;
        QCOMPARE(NearGoalDistance(Moved(start, best)), 2);
        QCOMPARE(form_->LastSaid(), Ru("Неверно: %1 не приближает к цели; лучший ход — %2 (обведён); снова через 1 "
                                       "дн.; больше ошибок на повторении нет")
                                        .arg(QString::fromStdString(wrong.Text()), QString::fromStdString(best.Text())));
        const QImage image = form_->grab().toImage();
        for (int cell = FirstCell; cell <= LastCell; ++cell) {
            if (!IsSquare(cell)) continue;
            const QRect square(SquareCentre(cell) - QPoint(19, 19), QSize(38, 38));
            const bool outlined = CountColor(image, square, ExpectedOutline) > 0;
            QVERIFY2(outlined == (cell == best.From || cell == best.To),
                     std::string(SquareNames[static_cast<std::size_t>(cell)]).c_str());
        }
        // The outline goes with the position.
        ClickMove(best);
        QVERIFY(!form_->Exercise());
        QCOMPARE(AnswerRows(JournalFile()).size(), std::size_t{1});
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    // A journal kept from before is opened at the start-up, so that its count stands from the
    // start; where there is none, the start-up makes none.
    void aKeptJournalIsCountedFromTheStart() {
        const TBoard start = MakeMistake();
        QCOMPARE(NearGoalDistance(start), 3);
        QVERIFY(OpenWindow(TStart::Made));
        form_->JournalPath = JournalFile();
        QVERIFY(StartUp(*form_));
        QVERIFY(form_->Journal());
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(DueRows(ExerciseRows(JournalFile()), NowMs())));
        QCOMPARE(form_->CoachPanel->DueText(), DueLine(1));

        const std::filesystem::path none = folder_->Path() / "fresh.sqlite";
        QVERIFY(OpenWindow(TStart::Made));
        form_->JournalPath = none;
        QVERIFY(StartUp(*form_));
        QVERIFY(!form_->Journal());
        QVERIFY(!std::filesystem::exists(std::filesystem::symlink_status(none)));
        QVERIFY(form_->CoachPanel->DueText().isEmpty());
        QVERIFY(form_->LastSaid().isEmpty());
        QVERIFY(dialogs_->Errors.isEmpty());
    }

    // A journal that cannot be opened: E says so, no box comes up, the file stays as it is, the
    // count shows nothing, and practice goes on.
    void aJournalThatCannotBeOpenedIsSaidByTheKey() {
        {
            QFile damaged(QString::fromStdString(JournalFile().string()));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        for (int k = 0; k < 2; ++k) {
            Key(Qt::Key_E);
            QVERIFY(!form_->Journal());
            QVERIFY2(form_->LastSaid().startsWith(Ru("Журнал партий")), qPrintable(form_->LastSaid()));
            QVERIFY(form_->LastSaid().contains(Ru("не открыт")));
            QCOMPARE(form_->LastSaid().count(Ru("не открыт")), 1);
        }
        QVERIFY(!form_->Exercise());
        QVERIFY(form_->CoachPanel->DueText().isEmpty());
        std::uint64_t seed = 1;
        form_->PracticeSeed = [&seed] { return seed++; };
        AnswerDistance(3);
        Key(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(NearGoalDistance(form_->Board), 3);
        QVERIFY(dialogs_->Errors.isEmpty());
        QFile kept(QString::fromStdString(JournalFile().string()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(4096, 'x'));
    }
};

KVORLAN_UI_TEST_MAIN(ExerciseTest)
#include "ExerciseTest.moc"
