// Practice on the real database, which a window of the same program built (FullBuildTest, whose
// program runs these cases after its own), or, run without it, which the window builds here: each
// practice position lies at the distance asked (read in the file the window wrote), the seed
// decides the position as kvorlan-cli's draw does, different seeds give different positions, and
// a practice position is one history step that the hidden advice keeps to itself. A practice
// starts in play mode with the advice hidden.

#include <set>

#include "PracticeAnswers.h"
#include "table/RandomPick.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class PracticeFullTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWorkingDir> dir_;
    std::unique_ptr<TForm1> form_;
    TScriptedDialogs* dialogs_ = nullptr;
    std::string bytes_;  // the database file the window built

    int DistanceInFile(const TBoard& position) const {
        return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(PosToIndex(position))]);
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }

    // Ctrl+N answered with `distance`, the draw seeded with `seed`.
    void Practise(int distance, std::uint64_t seed) {
        form_->PracticeSeed = [seed] { return seed; };
        AnswerDistance(distance);
        Press(Qt::Key_N, Qt::ControlModifier);
    }

private slots:
    void initTestCase() {
        dir_ = std::make_unique<TWorkingDir>();
        // The window finds the built file where it looks and loads it; without one it asks, and builds.
        const std::filesystem::path built = BuiltBaseFolder() / BaseFileName;
        if (std::filesystem::exists(built)) std::filesystem::copy_file(built, dir_->BaseFile());
        form_ = MakeForm(StandardBuild(), dialogs_);
        dialogs_->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form_));
        QVERIFY(StartUp(*form_));
        QVERIFY(form_->Database().Kind == TDatabaseState::TKind::Sound);
        QVERIFY2(dialogs_->Errors.isEmpty(), qPrintable(dialogs_->Errors.join(QLatin1Char('\n'))));
        bytes_ = ReadFile(dir_->BaseFile());
        QCOMPARE(bytes_.size(), std::size_t(PositionCount));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanupTestCase() {
        form_.reset();
        dir_.reset();
    }
    // A practice leaves the window in play mode with the advice hidden; each case starts from edit
    // mode with the advice shown, by the keys a user would press.
    void init() {
        if (form_->PlayMode()) Press(Qt::Key_P);
        if (form_->AdviceHidden()) Press(Qt::Key_H);
        QVERIFY(!form_->PlayMode());
        QVERIFY(!form_->AdviceHidden());
    }

    void practicePositionsLieAtTheAskedDistanceAndDifferAcrossSeeds() {
        const std::uint64_t seeds[] = {1, 2, 3, 0xFFFFFFFFFFFFFFFFu};
        for (const int distance : {1, 2, 5, 9, 12, 14, 15}) {
            std::set<std::int32_t> drawn;
            for (const std::uint64_t seed : seeds) {
                Practise(distance, seed);
                const QString at = QStringLiteral("distance %1 seed %2").arg(distance).arg(seed);
                QVERIFY2(form_->LastSaid().isEmpty(), qPrintable(form_->LastSaid()));
                QCOMPARE(CountPieces(form_->Board), PieceCount);
                QVERIFY2(DistanceInFile(form_->Board) == distance, qPrintable(at));
                // Evaluated as after an edit: the distance in the caption, the best move one closer;
                // the hidden table holds no row for a screen reader to read.
                QCOMPARE(form_->Caption(), QString::number(distance));
                QVERIFY(!form_->Advice().Rows.empty());
                QCOMPARE(form_->Advice().Rows.front().Score, distance);
                QCOMPARE(form_->StringGrid1->Cell(1, 0), QString());
                // The same position as the draw over the file's bytes with that seed, the one
                // kvorlan-cli random makes.
                const TPick pick = PickAtDistance(reinterpret_cast<const std::uint8_t*>(bytes_.data()), distance, seed);
                QVERIFY2(PosToIndex(form_->Board) == pick.Index, qPrintable(at));
                drawn.insert(PosToIndex(form_->Board));
            }
            QVERIFY2(drawn.size() >= 3, qPrintable(QString::number(distance)));
        }
    }

    void theSameSeedGivesTheSamePosition() {
        Practise(10, 42);
        const TBoard first = form_->Board;
        Practise(3, 42);
        QVERIFY(form_->Board != first);
        Practise(10, 42);
        QCOMPARE(form_->Board, first);
    }

    void aPracticePositionIsOneHistoryStep() {
        PressTo(*form_, LowerLeft());
        const QString caption = form_->Caption();
        const QImage image = WithoutNoteLine(*form_, form_->BoardWidget->Image());
        QCOMPARE(caption, QString::number(DistanceInFile(LowerLeft())));
        Practise(6, 7);
        const TBoard drawn = form_->Board;
        QCOMPARE(DistanceInFile(drawn), 6);
        QVERIFY(form_->PlayMode());
        QVERIFY(form_->AdviceHidden());
        Press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->Board, LowerLeft());
        QCOMPARE(form_->Caption(), caption);
        // Back in edit mode with the advice shown, as before the practice, it looks as it did, but
        // for the note under the board that the last key gave.
        Press(Qt::Key_P);
        Press(Qt::Key_H);
        QCOMPARE(WithoutNoteLine(*form_, form_->BoardWidget->Image()), image);
        Press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form_->Board, drawn);
        QCOMPARE(form_->Caption(), QStringLiteral("6"));
    }

    void withTheAdviceHiddenOnlyTheCaptionTellsTheDistance() {
        Press(Qt::Key_H);
        QVERIFY(form_->AdviceHidden());
        Practise(4, 11);
        QCOMPARE(DistanceInFile(form_->Board), 4);
        QCOMPARE(form_->Caption(), QStringLiteral("4"));
        QVERIFY(!form_->StringGrid1->isVisible());
        QCOMPARE(MarkPixels(*form_), 0);
        // The best move played blind brings it one closer.
        Press(Qt::Key_B);
        QCOMPARE(DistanceInFile(form_->Board), 3);
        QCOMPARE(form_->Caption(), QStringLiteral("3"));
        QCOMPARE(MarkPixels(*form_), 0);
        Press(Qt::Key_H);
        QVERIFY(form_->StringGrid1->isVisible());
        QCOMPARE(form_->StringGrid1->Cell(1, 0), QStringLiteral("3"));
        QVERIFY(MarkPixels(*form_) > 0);
    }
};

// Runs the cases, for the program of FullBuildTest.cpp.
int RunPracticeFullTest(int argc, char** argv) {
    PracticeFullTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "PracticeFullTest.moc"
