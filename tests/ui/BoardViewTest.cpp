// The board view: what DrawBoard puts where, and how presses on the window map to squares.

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The board drawn the way the window draws it, on an image of the window's size.
QImage Drawn(const TBoard& position) {
    QImage image(FormWidth, FormHeight, QImage::Format_RGB32);
    image.fill(ToQColor(clBtnFace));
    TCanvas canvas(image);
    canvas.Font = FormFont();
    DrawBoard(canvas, 10, 10, position, 40);
    return image;
}

// The cell that `text` written at (x, y) in the window's font fills.
QRect TextCell(const QString& text, int x, int y) {
    const QFontMetrics metrics(FormFont());
    return {x, y, metrics.horizontalAdvance(text), metrics.height()};
}

// `text` as the canvas writes it on the face colour, cropped to its cell.
QImage Written(const QString& text) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(ToQColor(clBtnFace));
    TCanvas canvas(image);
    canvas.Font = FormFont();
    canvas.BrushColor = clBtnFace;
    canvas.TextOut(0, 0, text);
    return image.copy(TextCell(text, 0, 0));
}

}  // namespace

class BoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void emptyBoardColoursEverySquareByItsParity() {
        const QImage image = Drawn(EmptyBoard);
        for (int cell = FirstCell; cell <= LastCell; ++cell) {
            if (!IsSquare(cell)) continue;
            const QRect inside = SquareInterior(cell);
            const TColor expected = (CellRow(cell) + CellColumn(cell)) % 2 ? ExpectedDark : ExpectedLight;
            QCOMPARE(CountColor(image, inside.adjusted(1, 1, -1, -1), expected),
                     (inside.width() - 2) * (inside.height() - 2));
        }
        // c3 is light, d3 dark, c4 dark.
        QCOMPARE(PixelAt(image, 30, 230), ExpectedLight);
        QCOMPARE(PixelAt(image, 70, 230), ExpectedDark);
        QCOMPARE(PixelAt(image, 30, 190), ExpectedDark);
        QCOMPARE(CountColor(image, image.rect(), ExpectedPiece), 0);
    }

    // The window as shown, with a piece on c3: each colour where it belongs, and the labels on the
    // face colour.
    void theShownWindowHasTheBoardsColours_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("c3's piece") << QPoint(30, 230) << QColor(128, 64, 0);
        QTest::newRow("c3 around its piece") << QPoint(13, 213) << QColor(192, 192, 192);
        QTest::newRow("d3, dark") << QPoint(70, 230) << QColor(128, 128, 96);
        QTest::newRow("c4, dark") << QPoint(30, 190) << QColor(128, 128, 96);
        QTest::newRow("e5, light") << QPoint(110, 150) << QColor(192, 192, 192);
        QTest::newRow("outline between c3 and d3") << QPoint(50, 235) << QColor(128, 128, 96);
        QTest::newRow("frame left of the board") << QPoint(9, 100) << QColor(128, 128, 96);
        QTest::newRow("frame above the board") << QPoint(100, 9) << QColor(128, 128, 96);
        QTest::newRow("corner line, left side") << QPoint(130, 60) << QColor(255, 0, 0);
        QTest::newRow("corner line, lower side") << QPoint(200, 130) << QColor(255, 0, 0);
    }
    void theShownWindowHasTheBoardsColours() {
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 230));
        const QImage shown = form->grab().toImage();
        QCOMPARE(shown.pixelColor(at).rgb(), colour.rgb());
    }

    void theShownLabelsStandOnTheFaceColour() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        const QImage shown = form->grab().toImage();
        for (int j = 0; j < 6; ++j) {
            for (const QRect cell : {TextCell(QString::number(8 - j), 255, 20 + 40 * j),
                                     TextCell(QString(QChar(u'c' + j)), 25 + 40 * j, 255)}) {
                const int face = CountColor(shown, cell, ExpectedFace());
                const int text = CountColor(shown, cell, ExpectedWindowText());
                QVERIFY(face > 0);
                QVERIFY(text > 0);
                QCOMPARE(face + text, cell.width() * cell.height());
            }
        }
    }

    void squaresShareOneOutlineAndTheFrameSurroundsThem() {
        const QImage image = Drawn(EmptyBoard);
        // Outline lines every 40 pixels from 10 to 250 along rank 3 and file c.
        for (int x : {10, 50, 90, 130, 170, 210, 250}) QCOMPARE(PixelAt(image, x, 235), ExpectedDark);
        for (int y : {10, 50, 90, 130, 170, 210, 250}) QCOMPARE(PixelAt(image, 35, y), ExpectedDark);
        // The frame one pixel outside the board on the left and top; the right and bottom frame
        // lines lie on the squares' own outlines.
        for (int k : {9, 100, 250}) {
            QCOMPARE(PixelAt(image, 9, k), ExpectedDark);
            QCOMPARE(PixelAt(image, k, 9), ExpectedDark);
        }
        QCOMPARE(PixelAt(image, 8, 100), ExpectedFace());
        QCOMPARE(PixelAt(image, 100, 8), ExpectedFace());
        QCOMPARE(PixelAt(image, 251, 100), ExpectedFace());
        QCOMPARE(PixelAt(image, 100, 251), ExpectedFace());
    }

    void redLineOutlinesTheGoalCornerOnItsLeftAndLowerSides() {
        const QImage image = Drawn(EmptyBoard);
        QCOMPARE(ColorBounds(image, image.rect(), ExpectedCorner), QRect(130, 10, 120, 121));
        QCOMPARE(CountColor(image, image.rect(), ExpectedCorner), 120 + 120);
        QCOMPARE(PixelAt(image, 130, 10), ExpectedCorner);
        QCOMPARE(PixelAt(image, 130, 130), ExpectedCorner);
        QCOMPARE(PixelAt(image, 249, 130), ExpectedCorner);
        // The line's end point is left out: the frame shows there.
        QCOMPARE(PixelAt(image, 250, 130), ExpectedDark);
    }

    void labelsStandRightOfAndBelowTheBoard() {
        const QImage image = Drawn(EmptyBoard);
        // Ranks 8..3 from the top at (255, 20 + 40 j), files c..h at (25 + 40 j, 255), each exactly
        // as the canvas writes that text on the face colour.
        for (int j = 0; j < 6; ++j) {
            const QString rank = QString::number(8 - j), file = QString(QChar(u'c' + j));
            QCOMPARE(image.copy(TextCell(rank, 255, 20 + 40 * j)), Written(rank));
            QCOMPARE(image.copy(TextCell(file, 25 + 40 * j, 255)), Written(file));
        }
        // Nothing else is written below or right of the board.
        const TColor text = ExpectedWindowText();
        QCOMPARE(ColorBounds(image, QRect(251, 0, FormWidth - 251, 20), text), QRect());
        QCOMPARE(ColorBounds(image, QRect(0, 251, 25, FormHeight - 251), text), QRect());
        QCOMPARE(ColorBounds(image, QRect(270, 0, FormWidth - 270, FormHeight), text), QRect());
    }

    void pieceIsAnEllipseInsetByAnEighthOfTheSquare() {
        TBoard position = EmptyBoard;
        position[1] = Piece;  // c3, the square 10..50 x 210..250
        const QImage image = Drawn(position);
        QCOMPARE(ColorBounds(image, image.rect(), ExpectedPiece), QRect(16, 216, 28, 28));
        QCOMPARE(PixelAt(image, 30, 230), ExpectedPiece);
        QCOMPARE(PixelAt(image, 15, 230), ExpectedDark);  // outlined in the pen colour
        QCOMPARE(PixelAt(image, 14, 230), ExpectedLight);
        QCOMPARE(PixelAt(image, 44, 230), ExpectedDark);
        QCOMPARE(PixelAt(image, 45, 230), ExpectedLight);
    }

    void drawBoardWorksAtAnyOriginAndSize() {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(image);
        canvas.Font = FormFont();
        TBoard position = EmptyBoard;
        position[41] = Piece;  // h8, top right
        DrawBoard(canvas, 2, 3, position, 8);
        // h8 covers 42..50 x 3..11; m = 1.
        QCOMPARE(PixelAt(image, 46, 7), ExpectedPiece);
        QCOMPARE(PixelAt(image, 6, 45), ExpectedLight);  // c3
        QCOMPARE(PixelAt(image, 26, 3), ExpectedCorner);       // x0 + 3s
    }

    void drawBoardLeavesThePenAndBrushAsItFoundThem() {
        QImage image(FormWidth, FormHeight, QImage::Format_RGB32);
        TCanvas canvas(image);
        canvas.BrushColor = 0x00123456;
        canvas.PenColor = 0x00654321;
        DrawBoard(canvas, 10, 10, GoalBoard(), 40);
        QCOMPARE(canvas.BrushColor, TColor(0x00123456));
        QCOMPARE(canvas.PenColor, TColor(0x00654321));
    }

    void pressesMapToSquaresWithTheMarginsFoldedIn_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("cell");
        QTest::newRow("left margin") << QPoint(0, 30) << 36;
        QTest::newRow("top margin") << QPoint(30, 0) << 36;
        QTest::newRow("corner margin") << QPoint(9, 9) << 36;
        QTest::newRow("c8 top left") << QPoint(10, 10) << 36;
        QTest::newRow("c8 bottom right") << QPoint(49, 49) << 36;
        QTest::newRow("d8") << QPoint(50, 10) << 37;
        QTest::newRow("c7") << QPoint(10, 50) << 29;
        QTest::newRow("h3 top left") << QPoint(210, 210) << 6;
        QTest::newRow("h3 bottom right") << QPoint(249, 249) << 6;
        QTest::newRow("c3 through the left margin") << QPoint(3, 249) << 1;
        QTest::newRow("h8 through the top margin") << QPoint(249, 3) << 41;
        QTest::newRow("e5") << QPoint(100, 140) << 17;
        QTest::newRow("x = 250") << QPoint(250, 100) << -1;
        QTest::newRow("y = 250") << QPoint(100, 250) << -1;
        QTest::newRow("x beyond") << QPoint(270, 100) << -1;
        QTest::newRow("on the labels") << QPoint(100, 260) << -1;
        QTest::newRow("left of the margin") << QPoint(-31, 100) << -1;
    }
    void pressesMapToSquaresWithTheMarginsFoldedIn() {
        QFETCH(QPoint, press);
        QFETCH(int, cell);
        QCOMPARE(BoardCellAt(press.x(), press.y()), cell);
    }

    void pressesOnTheWindowToggleTheSquareUnderThem_data() { pressesMapToSquaresWithTheMarginsFoldedIn_data(); }
    void pressesOnTheWindowToggleTheSquareUnderThem() {
        QFETCH(QPoint, press);
        QFETCH(int, cell);
        if (press.x() < 0) QSKIP("not a point of the client area");
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        TBoard expected = EmptyBoard;
        if (cell > 0) expected[cell] = Piece;
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, press);
        QCOMPARE(form->Board, expected);
        // The middle button toggles as well; the right one opens the menu of actions instead.
        QTest::mouseClick(form->BoardWidget, Qt::RightButton, Qt::ShiftModifier, press);
        QCOMPARE(form->Board, expected);
        QTest::mouseClick(form->BoardWidget, Qt::MiddleButton, Qt::ShiftModifier, press);
        QCOMPARE(form->Board, EmptyBoard);
    }

    void bothPressesOfADoubleClickToggle() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(form->Board[36], Piece);
        // The second press of a double click arrives as a double-click event alone.
        QTest::mouseDClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(form->Board[36], Empty);
    }

    void pressesOnTheTableDoNotReachTheBoard() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(form->Board, EmptyBoard);
        QCOMPARE(form->Caption(), QStringLiteral(":)"));
    }

    void aPressRepaintsTheBoardAtOnce() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm({}, dialogs);
        QVERIFY(StartUp(*form));
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 230));  // c3
        // The backing image has been redrawn before anything is shown.
        QCOMPARE(PixelAt(form->BoardWidget->Image(), 30, 230), ExpectedPiece);
        QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 230));
        QCOMPARE(PixelAt(form->BoardWidget->Image(), 30, 230), ExpectedLight);
        QCOMPARE(CountColor(form->BoardWidget->Image(), form->BoardWidget->Image().rect(), ExpectedPiece), 0);
    }
};

KVORLAN_UI_TEST_MAIN(BoardViewTest)
#include "BoardViewTest.moc"
