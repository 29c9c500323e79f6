// Playing on the window: moves played from the table (double click, Enter, the best-move key B),
// the outline of the selected move, and the history of the shown position (Ctrl+Z back,
// Ctrl+Shift+Z and Ctrl+Y forward), on a store that the test fills.

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A distance for every position within two moves of `position`, varied by index so that the
// table's order and the marks differ from position to position.
void FillTwoMovesAround(THuf& base, const TBoard& position) {
    auto first = std::make_unique<TSuccessorList>();
    auto second = std::make_unique<TSuccessorList>();
    HufPut(base, PosToIndex(position), 9);
    GenMoves(position, *first);
    for (int k = 0; k < first->Count; ++k) {
        const std::int32_t index = PosToIndex((*first)[k]);
        HufPut(base, index, static_cast<std::uint8_t>(2 + index % 13));
        GenMoves((*first)[k], *second);
        for (int j = 0; j < second->Count; ++j) {
            const std::int32_t next = PosToIndex((*second)[j]);
            HufPut(base, next, static_cast<std::uint8_t>(1 + next % 14));
        }
    }
}

// The position the generator reaches from `before` with the move written `move`.
TBoard AfterMove(const TBoard& before, const QString& move) {
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(before, *list);
    for (int k = 0; k < list->Count; ++k)
        if (QString::fromStdString(MoveText(before, (*list)[k])) == move) return (*list)[k];
    return {};
}

// What the window shows, and the whole window as grabbed, the table included.
struct TShown : TShownState {
    QImage Grabbed;
};

TShown Snapshot(TForm1& form) { return {ShownState(form), WithoutNoteLine(form, form.grab().toImage())}; }

// The pixels of the line under the board that differ from its right end, where a short text
// leaves the background.
int InkOnNoteLine(TForm1& form) {
    const QImage image = form.grab().toImage();
    const QRect line = form.BoardWidget->NoteLineRect();
    const QRgb background = image.pixel(line.right(), line.center().y());
    int ink = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x) ink += image.pixel(x, y) != background;
    return ink;
}

// Compares everything two snapshots hold.
void CheckSame(const TShown& got, const TShown& expected) {
    QVERIFY(got.Board == expected.Board);
    QCOMPARE(got.Caption, expected.Caption);
    QCOMPARE(got.Rows, expected.Rows);
    QVERIFY(got.Image == expected.Image);
    QVERIFY(got.Grabbed == expected.Grabbed);
}

// The board's area of the window, labels excluded.
const QRect BoardArea(9, 9, 242, 242);

}  // namespace

class PlayTest : public TWindowCase {
    Q_OBJECT

private:
    TStringGrid& Grid() { return *form_->StringGrid1; }

    // A key pressed where the keyboard focus is.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }

    // The middle of the table's cell (column, row), in the coordinates of the table's viewport.
    QPoint CellCentre(int column, int row) { return Grid().visualRect(Grid().model()->index(row, column)).center(); }

    void ClickRow(int row) { QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(0, row)); }

    // A double click as the window system delivers it: press, release, a second press that it
    // turns into a double click, release.
    void DoubleClickRow(int row) {
        const QPoint at = Grid().viewport()->mapTo(form_.get(), CellCentre(0, row));
        QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, {}, at);
    }

    void Press(const char* square) {
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare(square)));
    }

private slots:
    // Every case starts from a window on screen and active, activated without a database (the
    // question answered No), its store filled around the lower left corner, which the board shows.
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
        FillTwoMovesAround(*form_->Base, LowerLeft());
        PressTo(*form_, LowerLeft());
        QVERIFY(form_->TableAdvisesBoard());
    }
    void cleanup() { CloseWindow(); }

    // A row played by a double click, by Enter or by the call gives the position its move text
    // describes, and the caption, the table and the marks that the same position gets when it is
    // set up by presses on the board.
    void playingARowShowsThePositionAfterItsMove_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::newRow("first row, double click") << 0 << "double";
        QTest::newRow("a jump, Enter") << -1 << "enter";
        QTest::newRow("last row, Return") << 27 << "return";
        QTest::newRow("middle row, call") << 13 << "call";
    }
    void playingARowShowsThePositionAfterItsMove() {
        QFETCH(int, row);
        QFETCH(QString, how);
        QCOMPARE(Grid().RowCount(), 28);
        if (row < 0) {
            // The first row whose move is a jump, one that no single step gives.
            for (int k = 0; k < Grid().RowCount() && row < 0; ++k) {
                const QString m = Grid().Cell(0, k);
                const int df = std::abs(m[0].unicode() - m[2].unicode()), dr = std::abs(m[1].unicode() - m[3].unicode());
                if (std::max(df, dr) > 1) row = k;
            }
            QVERIFY(row >= 0);
        }
        const QString move = Grid().Cell(0, row);
        const TBoard expected = AfterMove(LowerLeft(), move);
        QCOMPARE(CountPieces(expected), PieceCount);

        if (how == QLatin1String("double")) {
            DoubleClickRow(row);
        } else if (how == QLatin1String("enter") || how == QLatin1String("return")) {
            Grid().setFocus();
            Grid().SetCurrentCell(1, row);
            Key(how == QLatin1String("enter") ? Qt::Key_Enter : Qt::Key_Return);
        } else {
            QVERIFY(form_->PlayRow(row));
        }
        QVERIFY2(form_->Board == expected, qPrintable(move + QStringLiteral(" ") + QString::fromStdString(BoardSquares(form_->Board))));
        const TShown played = Snapshot(*form_);
        // Each square shows a piece exactly where the position holds one: seen below the middle of
        // the square, clear of the digits of a mark.
        for (int cell = FirstCell; cell <= LastCell; ++cell) {
            if (!IsSquare(cell)) continue;
            const QPoint below = SquareCentre(cell) + QPoint(0, 11);
            QCOMPARE(PixelAt(played.Image, below.x(), below.y()) == ExpectedPiece, expected[cell] == Piece);
        }
        QCOMPARE(played.Caption, QString::number(HufGet(*form_->Base, PosToIndex(expected))));
        QCOMPARE(form_->OutlineFrom(), -1);

        // The same position set up by hand: back to the corner, then off the start, on the end.
        QVERIFY(form_->StepBack());
        Press(qPrintable(move.left(2)));
        Press(qPrintable(move.mid(2)));
        CheckSame(Snapshot(*form_), played);
    }

    // Back and forward restore each step's position, caption, table, marks and grabbed image: a
    // step of eight pieces keeps the table of the step before it, and the first step is the state
    // the start-up left. A change after going back drops the steps ahead.
    void backAndForwardRestoreEachStepsDisplay() {
        // A fresh window, so that the start-up's state is the first step.
        form_ = ActiveWindow({}, dialogs_);
        QVERIFY(form_);
        UseFilledStore();
        FillTwoMovesAround(*form_->Base, LowerLeft());
        std::vector<TShown> steps{Snapshot(*form_)};
        QCOMPARE(steps[0].Caption, QStringLiteral(":)"));
        PressTo(*form_, LowerLeft());
        steps.push_back(Snapshot(*form_));  // nine pieces, after nine steps of presses
        QVERIFY(form_->PlayRow(3));
        steps.push_back(Snapshot(*form_));
        const QString move = Grid().Cell(0, 0);
        Press(qPrintable(move.left(2)));  // eight pieces: the table keeps the rows above
        steps.push_back(Snapshot(*form_));
        QCOMPARE(steps.back().Rows, steps[2].Rows);
        Press("h8");  // nine again, somewhere else
        steps.push_back(Snapshot(*form_));
        QVERIFY(steps.back().Rows != steps[2].Rows);

        // Back to the corner: three steps.
        for (std::size_t k = steps.size() - 1; k >= 2; --k) {
            Key(Qt::Key_Z, Qt::ControlModifier);
            CheckSame(Snapshot(*form_), steps[k - 1]);
        }
        // Forward again, by both keys.
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        CheckSame(Snapshot(*form_), steps[2]);
        Key(Qt::Key_Y, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), steps[3]);
        Key(Qt::Key_Y, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), steps[4]);
        QVERIFY(!form_->StepForward());
        CheckSame(Snapshot(*form_), steps[4]);

        // Back through the presses to the start-up's display, and no further.
        for (int k = 0; k < 3 + 9; ++k) QVERIFY(form_->StepBack());
        CheckSame(Snapshot(*form_), steps[0]);
        QVERIFY(!form_->StepBack());
        Key(Qt::Key_Z, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), steps[0]);

        // Forward to the played move, back one, then a new change: the steps ahead are gone.
        for (int k = 0; k < 9 + 1; ++k) QVERIFY(form_->StepForward());
        CheckSame(Snapshot(*form_), steps[2]);
        QVERIFY(form_->StepBack());
        CheckSame(Snapshot(*form_), steps[1]);
        QVERIFY(form_->PlayRow(0));
        const TShown now = Snapshot(*form_);
        QVERIFY(!form_->StepForward());
        Key(Qt::Key_Y, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), now);
        QVERIFY(form_->StepBack());
        CheckSame(Snapshot(*form_), steps[1]);
        // Showing the same position again is no change and no step.
        QVERIFY(!form_->ChangePosition(LowerLeft()));
        QVERIFY(form_->StepForward());
        CheckSame(Snapshot(*form_), now);
    }

    // Selecting a row, by a click or the arrow keys, outlines the start and end squares of its
    // move in a colour of their own and changes nothing else; the next change of the position
    // removes the outline.
    void selectingARowOutlinesItsMoveUntilThePositionChanges() {
        for (const TColor other : {ExpectedDark, ExpectedLight, ExpectedPiece, ExpectedCorner, ExpectedMarkText,
                                   ExpectedMarkBackground, ExpectedFace(), ExpectedWindowText()})
            QVERIFY(ExpectedOutline != other);
        const TShown before = Snapshot(*form_);
        QCOMPARE(CountColor(before.Image, BoardArea, ExpectedOutline), 0);

        // Checks that the move of `row` is outlined and that nothing else changed.
        const auto checkOutlined = [&](int row) {
            const QString move = Grid().Cell(0, row);
            const int from = ParseSquare(move.left(2).toStdString()), to = ParseSquare(move.mid(2).toStdString());
            QCOMPARE(form_->OutlineFrom(), from);
            QCOMPARE(form_->OutlineTo(), to);
            const QImage image = form_->BoardWidget->Image();
            for (const int cell : {from, to}) {
                // A ring three pixels wide just inside the square's outline, on all four sides.
                const QRect inside = SquareInterior(cell);
                QCOMPARE(ColorBounds(image, inside, ExpectedOutline), inside);
                QCOMPARE(CountColor(image, inside, ExpectedOutline), 4 * (39 + 37 + 35) - 3 * 4);
            }
            QCOMPARE(CountColor(image, BoardArea, ExpectedOutline), 2 * (4 * (39 + 37 + 35) - 3 * 4));
            // Every other pixel is as before, the marks included.
            const QImage shown = WithoutNoteLine(*form_, image);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (PixelAt(shown, x, y) != ExpectedOutline && shown.pixel(x, y) != before.Image.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed for %3").arg(x).arg(y).arg(move)));
            QVERIFY(form_->Board == before.Board);
            QCOMPARE(form_->Caption(), before.Caption);
            QCOMPARE(TableRows(Grid(), Grid().RowCount()), before.Rows);
        };

        ClickRow(4);
        checkOutlined(4);
        Key(Qt::Key_Down);
        checkOutlined(5);
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        checkOutlined(3);
        // A repaint keeps it.
        form_->Repaint();
        checkOutlined(3);

        // A press on the board removes it; so does going back, and playing a move.
        Press("h8");
        QCOMPARE(form_->OutlineFrom(), -1);
        QCOMPARE(CountColor(form_->BoardWidget->Image(), BoardArea, ExpectedOutline), 0);
        Key(Qt::Key_Z, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), before);
        ClickRow(0);
        checkOutlined(0);
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form_->OutlineFrom(), -1);
        QCOMPARE(CountColor(form_->BoardWidget->Image(), BoardArea, ExpectedOutline), 0);
        Key(Qt::Key_Y, Qt::ControlModifier);
        CheckSame(Snapshot(*form_), before);
        ClickRow(2);
        checkOutlined(2);
        QVERIFY(form_->PlayRow(2));
        QCOMPARE(form_->OutlineFrom(), -1);
        QCOMPARE(CountColor(form_->BoardWidget->Image(), BoardArea, ExpectedOutline), 0);
        // A click on the same row of the new table outlines its move.
        ClickRow(2);
        QVERIFY(form_->OutlineFrom() >= 0);
        QCOMPARE(form_->Board[form_->OutlineFrom()], Piece);
        QCOMPARE(form_->Board[form_->OutlineTo()], Empty);
    }

    // The table of a board without nine pieces still holds the rows of the position before; they
    // are no moves of the board, so they are neither outlined nor played.
    void rowsOfAnEarlierPositionAreNotPlayed() {
        Press("c3");
        QVERIFY(!form_->TableAdvisesBoard());
        const TShown eight = Snapshot(*form_);
        ClickRow(0);
        QCOMPARE(form_->OutlineFrom(), -1);
        QVERIFY(!form_->PlayRow(0));
        DoubleClickRow(1);
        Key(Qt::Key_Return);
        Key(Qt::Key_B);
        QVERIFY(form_->Board == eight.Board);
        QCOMPARE(form_->Caption(), eight.Caption);
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("Число фишек не равно 9"));
    }

    // B plays the first row, the first of the best scores in the table's order; on the goal
    // corner it plays nothing, records no step and says so, the caption keeping its value.
    void theBestMoveKeyPlaysTheFirstRowAndStopsAtTheGoal() {
        const QString first = Grid().Cell(0, 0);
        const int best = Grid().Cell(1, 0).toInt();
        for (int row = 1; row < Grid().RowCount(); ++row) QVERIFY(Grid().Cell(1, row).toInt() >= best);
        Key(Qt::Key_B);
        QVERIFY(form_->Board == AfterMove(LowerLeft(), first));

        HufPut(*form_->Base, PosToIndex(GoalBoard()), 0);
        PressTo(*form_, GoalBoard());
        QCOMPARE(form_->Caption(), QStringLiteral("0"));
        const TShown goal = Snapshot(*form_);
        Key(Qt::Key_B);
        CheckSame(Snapshot(*form_), goal);
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("Фишки уже в целевом углу f6–h8: ход не нужен"));
        QVERIFY(!form_->LastSaid().isEmpty());
        // No step was recorded: one back is the board before the last press, one forward the goal.
        QVERIFY(!form_->StepForward());
        QVERIFY(form_->StepBack());
        QVERIFY(CountPieces(form_->Board) != PieceCount);
        QVERIFY(form_->StepForward());
        CheckSame(Snapshot(*form_), goal);
        QVERIFY(!form_->StepForward());
    }

    // A note speaks of the position it was said on: every change of the position takes it down,
    // so that no reason stays up beside a position it does not fit. It stands on the line under
    // the board, never as a tip over it, and outlasts a press and a release elsewhere.
    void aNoteGoesWhenThePositionChanges() {
        QCOMPARE(InkOnNoteLine(*form_), 0);
        const std::function<void()> changes[] = {
            [&] { Press("h8"); },
            [&] { QVERIFY(form_->StepBack()); },
            [&] { QVERIFY(form_->StepForward()); },
            [&] { QVERIFY(form_->StepBack()); },
            [&] { DoubleClickRow(0); },
        };
        for (const auto& change : changes) {
            form_->Say(QStringLiteral("note"));
            QVERIFY(!QToolTip::isVisible());
            QCOMPARE(form_->NoteLineText(), QStringLiteral("note"));
            QVERIFY(InkOnNoteLine(*form_) > 0);
            const TBoard before = form_->Board;
            change();
            QVERIFY(form_->Board != before);
            QVERIFY(form_->LastSaid().isEmpty());
            QVERIFY(form_->NoteLineText().isEmpty());
            QCOMPARE(InkOnNoteLine(*form_), 0);
        }
        // A note said while another window is active, as when the practice question has just
        // closed, stands there when the window is active again.
        {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            form_->Say(QStringLiteral("later"));
            form_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_.get()));
            QCOMPARE(form_->NoteLineText(), QStringLiteral("later"));
            QVERIFY(InkOnNoteLine(*form_) > 0);
            Press("h8");
            QVERIFY(form_->LastSaid().isEmpty());
        }
        // A key that changes nothing leaves the note it gives up (ten pieces stand now).
        Key(Qt::Key_B);
        QCOMPARE(form_->LastSaid(), QString::fromUtf8("Число фишек не равно 9"));
        QCOMPARE(form_->NoteLineText(), form_->LastSaid());
        QVERIFY(!QToolTip::isVisible());
        // A note longer than the line is cut short there and shown whole when the pointer rests on
        // the line.
        const QString longNote = QStringLiteral("a note far longer than the line under the board can hold, said in full");
        form_->Say(longNote);
        const QRect line = form_->BoardWidget->NoteLineRect();
        QVERIFY(form_->BoardWidget->NoteLineElided(longNote) != longNote);
        QHelpEvent rest(QEvent::ToolTip, line.center(), form_->BoardWidget->mapToGlobal(line.center()));
        QApplication::sendEvent(form_->BoardWidget, &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longNote);
        QToolTip::hideText();
    }

    // While the build runs, the keys and the calls that change the position do nothing.
    void duringTheBuildNothingChangesThePosition() {
        const TBoard working = BoardFromSquares({"c8", "d8", "e8", "c7", "d7", "e7", "c6", "d6", "e6"});
        TBuildLog log;
        TBuildScript script;
        script.Progress = {ProgressAt(1, 0)};
        script.Boards = {working};
        script.FileByte = [](std::uint64_t) { return std::uint8_t{3}; };
        bool tried = false;
        script.AfterProgress = [&](std::size_t) {
            const TShown shown = Snapshot(*form_);
            QVERIFY(!form_->ChangePosition(LowerLeft()));
            QVERIFY(!form_->PlayRow(0));
            QVERIFY(!form_->PlayBest());
            QVERIFY(!form_->StepBack());
            QVERIFY(!form_->StepForward());
            for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                     {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_B, Qt::NoModifier}})
                QTest::keyClick(form_.get(), key, modifiers);
            Press("c3");
            CheckSame(Snapshot(*form_), shown);
            tried = true;
        };
        form_ = MakeForm(ScriptedBuild(script, log), dialogs_);
        dialogs_->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form_));
        // Active before the start-up runs, so that the keys reach the window during the build.
        form_->FirstActivate = false;
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->FirstActivate = true;
        QVERIFY(StartUp(*form_));
        QVERIFY(tried);
        QCOMPARE(log.Calls, 1);
        QVERIFY(form_->Board == working);
        // The first change after the build can be taken back to what the build left.
        const TShown built = Snapshot(*form_);
        Press("c3");
        QVERIFY(form_->StepBack());
        CheckSame(Snapshot(*form_), built);
    }
};

KVORLAN_UI_TEST_MAIN(PlayTest)
#include "PlayTest.moc"
