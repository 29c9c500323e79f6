// The board's widget alone, without a window: the scene it is given is what it draws, and its
// presses, releases and Space come out as signals carrying the square.

#include <QFocusEvent>
#include <utility>
#include <vector>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A square's inside, clear of its outline, its rings and its piece: at (3..4, 3..4) pixels from
// its top-left corner lie the move rings, at 5 the piece begins; (8, 8) lies in neither.
QPoint Inside(const char* square) { return SquareCorner(ParseSquare(square)) + QPoint(8, 8); }
// A pixel of the ring drawn 2 pixels inside the square's outline.
QPoint OnRing(const char* square) { return SquareCorner(ParseSquare(square)) + QPoint(2, 20); }

struct TTold {
    std::vector<std::pair<int, TBoardPress>> Presses;
    std::vector<int> Releases;
};

}  // namespace

class BoardWidgetTest : public QObject {
    Q_OBJECT

    QWidget window_;
    TBoardWidget* board_ = nullptr;
    TTold told_;

private slots:
    void init() {
        window_.resize(399, 285);
        window_.setFont(FormFont());
        board_ = new TBoardWidget(window_, QRect(0, 0, 280, 285));
        told_ = {};
        QObject::connect(board_, &TBoardWidget::Pressed, board_,
                         [this](int cell, TBoardPress how) { told_.Presses.emplace_back(cell, how); });
        QObject::connect(board_, &TBoardWidget::Released, board_, [this](int cell) { told_.Releases.push_back(cell); });
    }
    void cleanup() { delete board_; }

    // Each part of the scene lands on its square in its colour, and a new scene replaces it whole.
    void itDrawsTheSceneItIsGiven() {
        TBoardScene scene;
        scene.Board[ParseSquare("c3")] = Piece;
        scene.Board[ParseSquare("h8")] = Piece;
        scene.Outline = {ParseSquare("d3"), ParseSquare("e4")};
        scene.Picked = ParseSquare("h8");
        scene.Marks = {{ParseSquare("c3"), 7}};
        scene.NoteLine = QStringLiteral("note");
        board_->SetScene(scene);
        const QImage& image = board_->Image();
        QCOMPARE(image.size(), QSize(280, 285));
        // c3 is light, d3 and e4 dark; pieces in the piece colour; the goal corner's line in red.
        QCOMPARE(PixelAt(image, Inside("c3").x(), Inside("c3").y()), ExpectedLight);
        QCOMPARE(PixelAt(image, Inside("d3").x(), Inside("d3").y()), ExpectedDark);
        QCOMPARE(PixelAt(image, Inside("e4").x(), Inside("e4").y()), ExpectedDark);
        const QPoint h8 = WidgetSquareCentre("h8");
        QCOMPARE(PixelAt(image, h8.x(), h8.y()), ExpectedPiece);
        QCOMPARE(PixelAt(image, BoardLeft + 3 * CellSize, BoardTop + CellSize), ExpectedCorner);
        // The rings of the outlined move and of the picked piece; none on a square without one.
        for (const char* square : {"d3", "e4", "h8"})
            QCOMPARE(PixelAt(image, OnRing(square).x(), OnRing(square).y()), ExpectedOutline);
        QCOMPARE(PixelAt(image, OnRing("c3").x(), OnRing("c3").y()), ExpectedLight);
        // The mark's digit on c3, white on the piece colour, and the note line's text.
        const QPoint mark = SquareCorner(ParseSquare("c3")) + QPoint(16, 13);
        QVERIFY(CountColor(image, QRect(mark, QSize(8, 14)), ExpectedMarkText) > 0);
        const QRect note(NoteLineLeft, NoteLineTop, 100, 13);
        QVERIFY(CountColor(image, note, ExpectedWindowText()) > 0);

        board_->SetScene({});
        QCOMPARE(PixelAt(image, h8.x(), h8.y()), ExpectedLight);
        QCOMPARE(CountColor(image, image.rect(), ExpectedOutline), 0);
        QCOMPARE(CountColor(image, image.rect(), ExpectedPiece), 0);
        QCOMPARE(CountColor(image, note, ExpectedWindowText()), 0);
    }

    // A press and its release on a square tell its cell; off the squares they tell -1; the right
    // button is the menu's and tells nothing.
    void pressesAndReleasesTellTheSquare() {
        QTest::mousePress(board_, Qt::LeftButton, {}, WidgetSquareCentre("e5"));
        QTest::mouseRelease(board_, Qt::LeftButton, {}, WidgetSquareCentre("f6"));
        QTest::mouseClick(board_, Qt::LeftButton, {}, QPoint(3, 249));  // the left margin: c3
        QTest::mouseClick(board_, Qt::LeftButton, {}, QPoint(100, 260));  // the file labels
        QTest::mouseClick(board_, Qt::RightButton, {}, WidgetSquareCentre("c8"));
        using P = std::pair<int, TBoardPress>;
        QCOMPARE(told_.Presses, (std::vector<P>{{ParseSquare("e5"), TBoardPress::Mouse},
                                                {ParseSquare("c3"), TBoardPress::Mouse},
                                                {-1, TBoardPress::Mouse}}));
        QCOMPARE(told_.Releases, (std::vector<int>{ParseSquare("f6"), ParseSquare("c3"), -1}));
    }

    // Space presses the framed square by the keyboard once the frame shows; the arrows only move
    // the frame. With the input off nothing is told.
    void spacePressesTheFramedSquare() {
        board_->setFocus(Qt::TabFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(board_, &in);
        QTest::keyClick(board_, Qt::Key_Right);
        QTest::keyClick(board_, Qt::Key_Up);
        QVERIFY(told_.Presses.empty());
        QTest::keyClick(board_, Qt::Key_Space);
        QCOMPARE(told_.Presses.size(), std::size_t(1));
        QCOMPARE(told_.Presses.front(), std::make_pair(ParseSquare("d4"), TBoardPress::Keyboard));
        board_->SetInputEnabled(false);
        QTest::keyClick(board_, Qt::Key_Space);
        board_->Press(ParseSquare("h8"));
        QCOMPARE(told_.Presses.size(), std::size_t(1));
        QVERIFY(told_.Releases.empty());
    }

private:
    static QPoint WidgetSquareCentre(const char* square) { return TBoardWidget::SquareCentre(ParseSquare(square)); }
};

KVORLAN_UI_TEST_MAIN(BoardWidgetTest)

#include "BoardWidgetTest.moc"
