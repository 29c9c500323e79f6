// The window on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2 on a screen of
// 1024 x 768 pixels): the board, its labels and the marks are drawn at the screen's full
// resolution, twice as large in pixels, and the window stays on its screen.

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The number of 2 x 2 squares of `image` inside `area` (in image pixels, at even coordinates)
// whose four pixels are not all of one colour; none in a picture drawn at ratio 1 and doubled.
int MixedSquares(const QImage& image, const QRect& area) {
    int mixed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const TColor c = PixelAt(image, x, y);
            if (PixelAt(image, x + 1, y) != c || PixelAt(image, x, y + 1) != c || PixelAt(image, x + 1, y + 1) != c)
                ++mixed;
        }
    return mixed;
}

}  // namespace

class HiDpiTest : public TWindowCase {
    Q_OBJECT

private slots:
    void init() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        QVERIFY(OpenWindow(TStart::Shown));
    }
    void cleanup() { CloseWindow(); }

    void theBackingImageHasTheScreensRatio() {
        QCOMPARE(form_->Image().devicePixelRatio(), 2.0);
        QCOMPARE(form_->Image().size(), QSize(2 * 399, 2 * 285));
        // The board's widget, left of the table, draws at the same ratio.
        QCOMPARE(form_->BoardWidget->Image().devicePixelRatio(), 2.0);
        QCOMPARE(form_->BoardWidget->Image().size(), QSize(2 * 280, 2 * 285));
    }

    void theBoardIsTwiceAsLargeInItsColours() {
        PressTo(*form_, GoalBoard());
        const QImage shown = form_->grab().toImage();
        QCOMPARE(shown.size(), QSize(2 * 399, 2 * 285));
        const QRect board(0, 0, 2 * 252, 2 * 252);
        // The frame runs round the squares one pixel outside them, (9, 9) to (250, 250).
        QCOMPARE(ColorBounds(shown, board, ExpectedDark), QRect(18, 18, 2 * 242, 2 * 242));
        // The light squares, c3 the lowest left of them, fill (10, 10) to (250, 250) less the lines.
        QCOMPARE(ColorBounds(shown, board, ExpectedLight), QRect(2 * 11, 2 * 11, 2 * 239, 2 * 239));
        // The corner mark: down from (130, 10) to (130, 130), then right to (250, 130).
        QCOMPARE(ColorBounds(shown, board, ExpectedCorner), QRect(2 * 130, 2 * 10, 2 * 120, 2 * 121));
        // The pieces on f6..h8 lie inside the corner's squares.
        const QRect pieces = ColorBounds(shown, board, ExpectedPiece);
        QVERIFY(!pieces.isEmpty());
        QVERIFY2(QRect(2 * 130, 2 * 10, 2 * 120, 2 * 120).contains(pieces), qPrintable(QString::number(pieces.x())));
        QVERIFY(pieces.width() > 2 * 100);
    }

    void labelsMarksAndPiecesAreDrawnAtFullResolution() {
        // A store of zeros, standing for a table, so that the pieces are marked.
        form_->Base = std::make_unique<THuf>();
        UseFilledStore();
        PressTo(*form_, GoalBoard());
        const QImage shown = form_->grab().toImage();
        // The rank labels right of the board and the file labels below it.
        QVERIFY(MixedSquares(shown, QRect(2 * 255, 2 * 10, 2 * 12, 2 * 240)) > 0);
        QVERIFY(MixedSquares(shown, QRect(2 * 10, 2 * 255, 2 * 240, 2 * 14)) > 0);
        // The outline of the piece on h8 and the mark written on a piece of f6.
        QVERIFY(MixedSquares(shown, QRect(2 * 210, 2 * 10, 2 * 40, 2 * 40)) > 0);
        QVERIFY(MixedSquares(shown, QRect(2 * 130 + 2 * 13, 2 * 90 + 2 * 13, 2 * 14, 2 * 14)) > 0);
    }

    // Four times the pixels of the same board: ratio 2 loses nothing of ratio 1's look.
    void theRatioOneBoardIsTheRatioTwoBoardHalved() {
        const QImage shown = form_->grab().toImage();
        QImage single(399, 285, QImage::Format_RGB32);
        single.fill(ToQColor(clBtnFace));
        TCanvas canvas(single);
        canvas.Font = FormFont();
        DrawBoard(canvas, BoardLeft, BoardTop, form_->Board, CellSize);
        // Squares, frame and mark, away from the text, are the ratio-1 pixels doubled.
        for (int y = 0; y < 252; ++y)
            for (int x = 0; x < 252; ++x) QCOMPARE(PixelAt(shown, 2 * x + 1, 2 * y + 1), PixelAt(single, x, y));
    }

    // At ratio 2 a screen of 1024 x 768 pixels is 512 x 384 units: the window, which would stand
    // beyond its right and bottom edges, is moved onto it, no further than needed.
    void theWindowStaysOnItsScreen() {
        QCOMPARE(form_->screen()->geometry(), QRect(0, 0, 512, 384));
        QCOMPARE(form_->frameGeometry().topLeft(), QPoint(512 - 407, 384 - 312));
        QCOMPARE(form_->size(), QSize(399, 285));
        QVERIFY(form_->screen()->availableGeometry().contains(form_->frameGeometry()));
    }
};

KVORLAN_UI_TEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
