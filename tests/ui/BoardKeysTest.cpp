// The board from the keyboard: the focus, Tab between the board and the table, the focus square
// moved by the arrow keys and drawn in its own colour, and Space doing what a click does.

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Distances around the lower left corner, different from move to move, so that the table's
// order and the marks depend on which position the board holds.
void FillAroundLowerLeft(THuf& base) {
    FillAround(base, LowerLeft(), 9, [](std::int32_t index) { return 3 + index % 11; });
}

QString Name(int cell) { return QString::fromLatin1(SquareNames[static_cast<std::size_t>(cell)].data(), 2); }

}  // namespace

class BoardKeysTest : public TWindowCase {
    Q_OBJECT

private:
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { KeyToFocus(*form_, key, modifiers); }

    // Puts the focus square on `cell` and shows it, the board unchanged: two clicks there (the
    // second takes back the first), then Space, which only shows the square.
    void FocusOn(int cell) {
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(cell));
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(cell));
        QVERIFY(!form_->BoardWidget->Shown());
        Key(Qt::Key_Space);  // the first key shows the square and does nothing else
        QVERIFY(form_->BoardWidget->Shown());
        QCOMPARE(form_->BoardWidget->Cell(), cell);
    }

private slots:
    void init() {
        QVERIFY(OpenWindow());
        UseFilledStore();
    }
    void cleanup() { CloseWindow(); }

    void theBoardHasTheFocusAndTabGoesToTheTableAndBack() {
        QCOMPARE(QApplication::focusWidget(), form_->BoardWidget);
        QVERIFY(!form_->BoardWidget->Shown());  // not until the keyboard is used
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->StringGrid1);
        Key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->BoardWidget);
        QVERIFY(form_->BoardWidget->Shown());
        Key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form_->StringGrid1);
        QVERIFY(!form_->BoardWidget->Shown());
        Key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form_->BoardWidget);
        QVERIFY(form_->BoardWidget->Shown());
        // A press on the board takes the focus from the table and hides the square.
        Key(Qt::Key_Tab);
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("f5")));
        QCOMPARE(QApplication::focusWidget(), form_->BoardWidget);
        QVERIFY(!form_->BoardWidget->Shown());
        QCOMPARE(form_->BoardWidget->Cell(), ParseSquare("f5"));
    }

    void arrowKeysMoveTheSquareAndStopAtTheEdges() {
        struct TCase {
            const char* from;
            std::vector<Qt::Key> keys;
            const char* to;
        };
        const Qt::Key L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
        const std::vector<TCase> cases = {
            {"c3", {R, R, U, U, U}, "e6"},
            {"c3", {L, D}, "c3"},
            {"c3", {U, U, U, U, U, U, U}, "c8"},
            {"c3", {R, R, R, R, R, R, R, U, U, U, U, U, U, U}, "h8"},
            {"h8", {R, U}, "h8"},
            {"h8", {D, D, D, D, D, D, D, L}, "g3"},
            {"e5", {U, R, D, L}, "e5"},
            {"f4", {L, L, L, L, L, L, U}, "c5"},
        };
        for (const TCase& c : cases) {
            FocusOn(ParseSquare(c.from));
            for (Qt::Key key : c.keys) Key(key);
            QCOMPARE(Name(form_->BoardWidget->Cell()), QString::fromLatin1(c.to));
            QVERIFY(form_->BoardWidget->Shown());
        }
        // Arrows with a modifier are not the board's.
        FocusOn(ParseSquare("d4"));
        Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Name(form_->BoardWidget->Cell()), QStringLiteral("d4"));
        QCOMPARE(form_->Board, EmptyBoard);
    }

    void theFirstKeyOnlyShowsTheSquareAndAClickHidesIt() {
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("d4")));
        const TBoard afterClick = form_->Board;
        QCOMPARE(afterClick[ParseSquare("d4")], Piece);
        QVERIFY(!form_->BoardWidget->Shown());
        Key(Qt::Key_Space);
        QVERIFY(form_->BoardWidget->Shown());
        QCOMPARE(form_->Board, afterClick);
        Key(Qt::Key_Space);
        QCOMPARE(form_->Board, EmptyBoard);
        QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare("g7")));
        QVERIFY(!form_->BoardWidget->Shown());
        Key(Qt::Key_Up);
        QVERIFY(form_->BoardWidget->Shown());
        QCOMPARE(Name(form_->BoardWidget->Cell()), QStringLiteral("g7"));
    }

    void spaceDoesWhatAClickDoes() {
        // The lower left corner set up from the keyboard, then c5 taken off and put back.
        const std::vector<const char*> squares = {"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5", "c5", "c5"};
        FillAroundLowerLeft(*form_->Base);
        FocusOn(ParseSquare("c3"));
        std::vector<TShownState> byKeys;
        for (const char* square : squares) {
            const int cell = ParseSquare(square);
            const int from = form_->BoardWidget->Cell();
            const int right = CellColumn(cell) - CellColumn(from), up = CellRow(cell) - CellRow(from);
            for (int k = 0; k < std::abs(right); ++k) Key(right > 0 ? Qt::Key_Right : Qt::Key_Left);
            for (int k = 0; k < std::abs(up); ++k) Key(up > 0 ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(Name(form_->BoardWidget->Cell()), QString::fromLatin1(square));
            Key(Qt::Key_Space);
            byKeys.push_back(ShownState(*form_));
        }
        QCOMPARE(byKeys[8].Board, LowerLeft());
        QCOMPARE(byKeys[8].Caption, QStringLiteral("9"));
        QCOMPARE(byKeys.back().Board, LowerLeft());

        // The same squares clicked on a second window with the same distances.
        form_.reset();
        form_ = ActiveWindow({}, dialogs_);
        QVERIFY(form_);
        UseFilledStore();
        FillAroundLowerLeft(*form_->Base);
        for (std::size_t k = 0; k < squares.size(); ++k) {
            QTest::mouseClick(form_->BoardWidget, Qt::LeftButton, {}, SquareCentre(ParseSquare(squares[k])));
            const TShownState byClicks = ShownState(*form_);
            QCOMPARE(byClicks.Board, byKeys[k].Board);
            QCOMPARE(byClicks.Caption, byKeys[k].Caption);
            QCOMPARE(byClicks.Rows, byKeys[k].Rows);
            QCOMPARE(byClicks.Image, byKeys[k].Image);
        }
    }

    void theFocusSquareIsDrawnInItsOwnColourOverTheBoard() {
        for (TColor other : {ExpectedDark, ExpectedLight, ExpectedPiece, ExpectedCorner, ExpectedMarkText,
                               ExpectedMarkBackground, ExpectedFace(), ExpectedWindowText()})
            QVERIFY(other != ExpectedFocus);
        const QRect& board = SquaresArea;
        QCOMPARE(CountColor(form_->grab().toImage(), board, ExpectedFocus), 0);
        for (const char* square : {"c3", "e4", "h8"}) {
            const int cell = ParseSquare(square);
            FocusOn(cell);
            Key(Qt::Key_Space);  // a piece under the square
            const QImage shown = form_->grab().toImage();
            // Two rings inside the square, from 2 pixels in: 37 and 35 pixels a side.
            const QRect interior = SquareInterior(cell);
            QCOMPARE(ColorBounds(shown, board, ExpectedFocus), interior.adjusted(1, 1, -1, -1));
            QCOMPARE(CountColor(shown, board, ExpectedFocus), (37 * 4 - 4) + (35 * 4 - 4));
            // The piece stays whole; the window's own image is the board as drawn without the frame.
            const QPoint centre = SquareCentre(cell);
            QCOMPARE(PixelAt(shown, centre.x(), centre.y() - 14), ExpectedPiece);
            QCOMPARE(CountColor(form_->BoardWidget->Image(), board, ExpectedFocus), 0);
            Key(Qt::Key_Tab);  // to the table: the square goes
            QCOMPARE(CountColor(form_->grab().toImage(), board, ExpectedFocus), 0);
            Key(Qt::Key_Tab);
            QCOMPARE(CountColor(form_->grab().toImage(), board, ExpectedFocus), 280);
            Key(Qt::Key_Space);
        }
        QCOMPARE(form_->Board, EmptyBoard);
    }

    void spaceDuringTheBuildIsIgnoredLikeAClick() {
        form_.reset();
        TBuildLog log;
        TBuildScript script;
        const std::vector<TBoard> boards = {LowerLeft(), GoalBoard()};
        script.Progress = {ProgressAt(1, 47'071'640), ProgressAt(2, 93'201'848)};
        script.Boards = boards;
        script.AfterProgress = [&](std::size_t k) {
            QTest::keyClick(Form1->BoardWidget, Qt::Key_Space);
            QTest::keyClick(Form1->BoardWidget, Qt::Key_Space);
            QTest::keyClick(Form1->BoardWidget, Qt::Key_Right);
            QTest::keyClick(Form1->BoardWidget, Qt::Key_Space);
            // The builder's position stays on show, and the user's board stays as it was.
            QCOMPARE(Form1->BuildPosition(), boards[k]);
            QCOMPARE(Form1->Board, EmptyBoard);
        };
        auto form = MakeForm(ScriptedBuild(script, log), dialogs_);
        dialogs_->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        QVERIFY(StartUp(*form));
        QCOMPARE(log.ProgressReports, 2);
        QCOMPARE(form->Board, GoalBoard());
    }
};

KVORLAN_UI_TEST_MAIN(BoardKeysTest)
#include "BoardKeysTest.moc"
