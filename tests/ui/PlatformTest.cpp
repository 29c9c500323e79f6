// The platform layer: colour values, the canvas's pixel rules, the string grid and the dialogs.

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include "PlatformProbes.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

// Draws on small in-memory images, or shows real widgets, and compares the resulting pixels,
// geometry and widget state with exact values. A slot ending in _data fills a table, and Qt Test
// runs the slot of the same name once for each of its rows, which reads them with QFETCH. The
// pixel tests start from their own freshly filled image, so no drawing carries over from one to
// the next. Widget tests that depend on layout or on a position on the screen wait until the
// window is exposed before they measure or click.
class PlatformTest : public QObject {
    Q_OBJECT

private:
    // A canvas on a fresh 40 x 40 white image.
    struct TSurface {
        // Members are initialised in the order of declaration, so Image and Changed have to stay
        // above Canvas, which is built on the one and reports into the other. The callback
        // captures `this`, so a TSurface must stay where it was constructed.
        QImage Image{40, 40, QImage::Format_RGB32};
        // The union of the rectangles the canvas has reported. Uniting the initial null QRect with
        // the first report gives exactly that report.
        QRect Changed;
        TProbeCanvas Canvas{Image, [this](const QRect& r) { Changed |= r; }};
        // A new QImage holds undefined pixels, so the counts below depend on this fill.
        TSurface() { Image.fill(Qt::white); }
    };

private slots:
    // The bytes from low to high are red, green and blue: 0x00608080 has 0x80 = 128 for red, 0x80
    // = 128 for green and 0x60 = 96 for blue.
    void colorValuesHoldRedInTheLowByte_data() {
        QTest::addColumn<uint>("value");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("dark square $608080") << uint(0x00608080) << 128 << 128 << 96;
        QTest::newRow("piece $004080") << uint(0x00004080) << 128 << 64 << 0;
        QTest::newRow("clSilver") << uint(clSilver) << 192 << 192 << 192;
        QTest::newRow("clRed $0000FF") << uint(clRed) << 255 << 0 << 0;
        QTest::newRow("clWhite") << uint(clWhite) << 255 << 255 << 255;
    }
    void colorValuesHoldRedInTheLowByte() {
        QFETCH(uint, value);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QCOMPARE(ToQColor(value), QColor(red, green, blue));
        // The way back is checked too: packing the three components must give the very value that
        // was unpacked.
        QCOMPARE(RGBColor(red, green, blue), TColor(value));
    }

    // These two are looked up and not packed, so they are compared with the application's current
    // palette and not with fixed numbers.
    void systemColorsComeFromThePalette() {
        QCOMPARE(ToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
        QCOMPARE(ToQColor(clWindowText), QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText));
    }

    void rectangleFillsWithTheBrushInsideAPenOutlineWithExclusiveEdges() {
        TSurface s;
        s.Canvas.BrushColor = clSilver;
        s.Canvas.PenColor = clRed;
        // Right and bottom are exclusive: 12 - 2 = 10 pixels wide and 9 - 3 = 6 high. The
        // one-pixel outline leaves 8 x 4 for the brush.
        s.Canvas.Rectangle(2, 3, 12, 9);
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), clRed), QRect(2, 3, 10, 6));
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), clSilver), QRect(3, 4, 8, 4));
        // Two full rows of 10 and, between them, two columns of 4 make 28, so each corner is
        // counted once.
        QCOMPARE(CountColor(s.Image, s.Image.rect(), clRed), 2 * 10 + 2 * 4);
        QCOMPARE(s.Changed, QRect(2, 3, 10, 6));
    }

    void fillRectHasNoOutline() {
        TSurface s;
        s.Canvas.BrushColor = clSilver;
        // The pen gets a colour other than the brush's, so an outline drawn with it would show up
        // in the count of red pixels.
        s.Canvas.PenColor = clRed;
        s.Canvas.FillRect(5, 5, 8, 7);
        QCOMPARE(CountColor(s.Image, s.Image.rect(), clRed), 0);
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), clSilver), QRect(5, 5, 3, 2));
    }

    void lineLeavesOutItsEndPointSoAClosedPathDrawsEachPixelOnce_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("pixels");
        QTest::newRow("right") << QPoint(2, 5) << QPoint(9, 5) << QRect(2, 5, 7, 1) << 7;
        // Drawn leftwards from 9 to 2, the line covers x = 3 to 9: it is the end point that is
        // left out, not the larger coordinate. The bounds therefore start at 3, where the row
        // above starts at 2.
        QTest::newRow("left") << QPoint(9, 5) << QPoint(2, 5) << QRect(3, 5, 7, 1) << 7;
        QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 8) << QRect(4, 1, 1, 7) << 7;
        QTest::newRow("up") << QPoint(4, 8) << QPoint(4, 1) << QRect(4, 2, 1, 7) << 7;
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(5, 5) << QRect(0, 0, 5, 5) << 5;
        QTest::newRow("no length") << QPoint(3, 3) << QPoint(3, 3) << QRect() << 0;
    }
    void lineLeavesOutItsEndPointSoAClosedPathDrawsEachPixelOnce() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, bounds);
        QFETCH(int, pixels);
        TSurface s;
        s.Canvas.PenColor = clRed;
        s.Canvas.MoveTo(from.x(), from.y());
        s.Canvas.LineTo(to.x(), to.y());
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), clRed), bounds);
        QCOMPARE(CountColor(s.Image, s.Image.rect(), clRed), pixels);
        // The pen stops on the end point although that pixel is not painted, so a following LineTo
        // begins by painting it.
        QCOMPARE(s.Canvas.PenPos(), to);
    }

    void linesMayStartOutsideTheImage() {
        TSurface s;
        s.Canvas.PenColor = clRed;
        s.Canvas.MoveTo(-5, 2);
        // Of the span from -5 up to 50, only x = 0 to 39 lies on the image, which gives the full
        // width of 40.
        s.Canvas.LineTo(50, 2);
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), clRed), QRect(0, 2, 40, 1));
    }

    void ellipseStaysInsideItsBoxWithAPenOutline() {
        TSurface s;
        s.Canvas.BrushColor = 0x00004080;
        s.Canvas.PenColor = 0x00608080;
        s.Canvas.Ellipse(5, 5, 35, 35);
        // The outline and the fill are united, because together they must reach all four sides of
        // the box: 35 - 5 = 30 each way.
        const QRect all = ColorBounds(s.Image, s.Image.rect(), 0x00608080) | ColorBounds(s.Image, s.Image.rect(), 0x00004080);
        QCOMPARE(all, QRect(5, 5, 30, 30));
        QCOMPARE(PixelAt(s.Image, 20, 20), TColor(0x00004080));
        QCOMPARE(PixelAt(s.Image, 5, 20), TColor(0x00608080));   // the outline at the box's left edge
        QCOMPARE(PixelAt(s.Image, 6, 6), TColor(clWhite));       // the box's corner stays untouched
    }

    void textOutFillsItsCellWithTheBrushAndDrawsInTheFontColour() {
        TSurface s;
        // The font is set before anything is measured, since TextWidth and TextHeight use the
        // canvas's current font.
        s.Canvas.Font = FormFont();
        s.Canvas.BrushColor = 0x00004080;
        s.Canvas.FontColor = clWhite;
        s.Canvas.TextOut(4, 6, QStringLiteral("12"));
        const int w = s.Canvas.TextWidth(QStringLiteral("12"));
        const int h = s.Canvas.TextHeight(QStringLiteral("12"));
        QVERIFY(w > 0 && h >= FormFontPixels);
        const QRect cell(4, 6, w, h);
        // Every pixel of the cell is either the brush or the font colour, and both occur.
        QCOMPARE(CountColor(s.Image, cell, 0x00004080) + CountColor(s.Image, cell, clWhite), w * h);
        // The sum above leaves no room for blended edge pixels, so it holds only while the glyphs
        // are drawn without smoothing. These two checks rule out a cell of a single colour, which
        // would pass the sum as well.
        QVERIFY(CountColor(s.Image, cell, clWhite) > 0);
        QVERIFY(CountColor(s.Image, cell, 0x00004080) > 0);
        // Nothing of the cell's colour outside it.
        QCOMPARE(ColorBounds(s.Image, s.Image.rect(), 0x00004080) | cell, cell);
    }

    // The grid shows its model's cells, column first, and opens no editor even on cells that the
    // model would let be edited.
    void gridCellsAreAddressedColumnFirstAndCannotBeEdited() {
        // Parent and model are declared before the grid, so the grid is destroyed first and takes
        // itself out of the parent, which then does not try to delete a stack object.
        QWidget parent;
        parent.resize(200, 300);
        QStandardItemModel cells(3, 2);
        TProbeGrid grid(&parent, 5, 6, 113, 265);
        grid.setModel(&cells);
        grid.SetDefaultRowHeight(16);
        grid.SetOptions(goVertLine | goHorzLine | goRangeSelect);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The model counts row first, the grid's Cell column first: item (2, 1) here is Cell(1, 2)
        // below. The model takes ownership of the item.
        cells.setItem(2, 1, new QStandardItem(QStringLiteral("x")));
        QCOMPARE(grid.ColCount(), 2);
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(grid.Cell(1, 2), QStringLiteral("x"));
        QCOMPARE(grid.Cell(0, 0), QString());
        QCOMPARE(grid.Cell(2, 1), QString());  // no third column
        // The text is changed after the grid has already returned it once, which shows that Cell
        // reads the model each time and keeps no copy.
        cells.item(2, 1)->setText(QStringLiteral("y"));
        QCOMPARE(grid.Cell(1, 2), QStringLiteral("y"));
        QCOMPARE(grid.rowHeight(0), 16);
        QCOMPARE(grid.rowHeight(2), 16);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::ContiguousSelection);
        QVERIFY(grid.showGrid());
        // A double click selects the cell and opens no editor, though the model's cell is editable.
        QVERIFY(cells.item(2, 1)->isEditable());
        // Used twice on the same cell, without and with goEditing, so that the options alone
        // account for the different outcome.
        const auto doubleClick = [&] {
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cells.index(2, 1)).center());
        };
        doubleClick();
        QCOMPARE(grid.CurrentRow(), 2);
        QCOMPARE(grid.CurrentColumn(), 1);
        QVERIFY(grid.findChild<QLineEdit*>() == nullptr);
        // Column first again: (0, 1) is row 1, column 0. The cell becomes selected as well as
        // current, and (-1, -1) leaves no current cell.
        grid.SetCurrentCell(0, 1);
        QCOMPARE(grid.currentIndex(), cells.index(1, 0));
        QVERIFY(grid.selectionModel()->isSelected(cells.index(1, 0)));
        grid.SetCurrentCell(-1, -1);
        QCOMPARE(grid.CurrentRow(), -1);
        // Rows added later take the same height.
        cells.setRowCount(5);
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.rowHeight(4), 16);
        // TProbeGrid keeps goEditing from the base class and sets the edit triggers itself.
        // Without goRangeSelect the selection falls back to a single cell. That the same double
        // click now opens a QLineEdit proves that the earlier search for one could have found it.
        grid.SetOptions(goVertLine | goHorzLine | goEditing);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
        doubleClick();
        QVERIFY(grid.findChild<QLineEdit*>() != nullptr);
    }

    void confirmationBoxHasTheTitleIconAndButtons() {
        const auto box = MakeConfirmationBox(nullptr, AskBuildText());
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
        QCOMPARE(box->text(), QString::fromUtf8("Расчитать базу данных?"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->buttons().size(), 2);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&No"));
        // Escape presses this button, so dismissing the question counts as No.
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
    }

    void errorBoxIsTitledWithTheApplicationTitle() {
        const auto box = MakeErrorBox(nullptr, QStringLiteral("oops"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Kvorlan"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QStringLiteral("oops"));
    }

    void messageBoxDialogsReturnTheButtonPressed_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("answer");
        // The button texts are matched with their ampersand, since text() returns the mnemonic
        // marker too.
        QTest::newRow("yes") << QStringLiteral("&Yes") << true;
        QTest::newRow("no") << QStringLiteral("&No") << false;
    }
    void messageBoxDialogsReturnTheButtonPressed() {
        QFETCH(QString, press);
        QFETCH(bool, answer);
        QString asked;
        // Presses the button once the modal box is up.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // The text is copied before the click, to be compared after Confirm has returned.
            asked = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
        // Confirm blocks in the box's own event loop until a button is pressed. The timer
        // therefore has to be queued before the call, and it fires inside that loop.
        TMessageBoxDialogs dialogs;
        QCOMPARE(dialogs.Confirm(nullptr, QStringLiteral("question?")), answer);
        QCOMPARE(asked, QStringLiteral("question?"));
    }

    // On an image of pixel ratio 2, lines and outlines are the ratio-1 drawing doubled, while the
    // ellipse's outline and text have pixels of their own: they are drawn at full resolution.
    void aCanvasOfRatioTwoDrawsAtFullResolution() {
        // Takes the same canvas coordinates for both images, so any difference between them comes
        // from the pixel ratio alone.
        const auto draw = [](QImage& image) {
            image.fill(Qt::white);
            TCanvas canvas(image);
            canvas.PenColor = clRed;
            canvas.BrushColor = clSilver;
            canvas.Rectangle(2, 3, 12, 9);
            canvas.MoveTo(1, 30);
            canvas.LineTo(30, 14);
            canvas.Font = FormFont();
            canvas.TextOut(32, 0, QStringLiteral("8"));
            canvas.BrushColor = RGBColor(128, 64, 0);
            canvas.Ellipse(20, 20, 40, 40);
        };
        QImage single(40, 40, QImage::Format_RGB32);
        draw(single);
        QImage twice(80, 80, QImage::Format_RGB32);
        // Set before draw() builds its canvas: the 80 x 80 pixels then stand for the same 40 x 40
        // canvas units.
        twice.setDevicePixelRatio(2);
        draw(twice);
        // Every canvas pixel of the rectangle and the line is a 2 x 2 square of the same colour.
        for (const QRect& area : {QRect(0, 0, 14, 11), QRect(0, 14, 31, 17)})
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    // The ellipse is drawn last and its box overlaps the end of the line, so the
                    // squares there need not be doubled ones.
                    if (QRect(20, 20, 20, 20).contains(x, y)) continue;
                    for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                        QCOMPARE(PixelAt(twice, 2 * x + d.x(), 2 * y + d.y()), PixelAt(single, x, y));
                }
        // The single rectangle (2, 3, 10, 6) with every number doubled. The searched area ends
        // above the line, which is red too and reaches up only to canvas row 14.
        QCOMPARE(ColorBounds(twice, QRect(0, 0, 28, 22), clRed), QRect(4, 6, 20, 12));
        // The text and the ellipse have 2 x 2 squares of mixed colours: they were not doubled.
        const auto mixedSquares = [&](const QRect& area) {
            // Counts the canvas pixels of `area` whose four image pixels are not all equal. A
            // drawing merely scaled up from ratio 1 would give 0.
            int mixed = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const TColor c = PixelAt(twice, 2 * x, 2 * y);
                    if (PixelAt(twice, 2 * x + 1, 2 * y) != c || PixelAt(twice, 2 * x, 2 * y + 1) != c ||
                        PixelAt(twice, 2 * x + 1, 2 * y + 1) != c)
                        ++mixed;
                }
            return mixed;
        };
        QVERIFY(mixedSquares(QRect(20, 20, 20, 20)) > 0);
        QVERIFY(mixedSquares(QRect(32, 0, 8, 13)) > 0);
        // This area is in image pixels: 30 x 30 = 900 within the ellipse's 40 x 40 box, with some
        // corners outside the curve. More than 800 must have the brush colour, so the fill is
        // scaled along with the outline.
        QVERIFY(CountColor(twice, QRect(44, 44, 30, 30), RGBColor(128, 64, 0)) > 4 * 200);
    }

    // The outer bounds go inside the screen's available area, moved no further than needed.
    void formIsPlacedInsideTheScreen_data() {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QPoint>("expected");
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("fits") << QRect(a.left() + 10, a.top() + 20, 100, 80) << QPoint(a.left() + 10, a.top() + 20);
        // QRect::right() is the last column inside, hence the + 1. With an area from 0 that is
        // 1000 wide, right() is 999, the form asks for x = 949 and must land at 999 + 1 - 100 =
        // 900.
        QTest::newRow("beyond the right and bottom edges")
            << QRect(a.right() - 50, a.bottom() - 30, 100, 80) << QPoint(a.right() + 1 - 100, a.bottom() + 1 - 80);
        QTest::newRow("beyond the left and top edges")
            << QRect(a.left() - 30, a.top() - 40, 100, 80) << QPoint(a.left(), a.top());
        // When both edges cannot fit, the left one wins. The vertical position fits and stays as
        // asked.
        QTest::newRow("wider than the screen")
            << QRect(a.left() + 10, a.top() + 20, a.width() + 50, 80) << QPoint(a.left(), a.top() + 20);
    }
    void formIsPlacedInsideTheScreen() {
        QFETCH(QRect, bounds);
        QFETCH(QPoint, expected);
        TFormBase form(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The expected point is that of the outer bounds, so the frame's corner is compared and
        // not the client area's.
        QCOMPARE(form.frameGeometry().topLeft(), expected);
        QCOMPARE(form.size(), bounds.size() - QSize(8, 27));  // less the assumed frame, as below
    }

    void formShowsItsBackingImageAndKeepsItOverSystemRepaints() {
        // A client area of 60 x 40 inside the assumed frame.
        TFormBase form(0, 0, 68, 67);
        // The constructor takes outer bounds, and the client area is what remains after 8 pixels
        // of width and 27 of height: 68 - 8 = 60 and 67 - 27 = 40.
        QCOMPARE(form.size(), QSize(60, 40));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Drawn outside any paint, as the window does for its marks and the build's board.
        form.Canvas.BrushColor = clRed;
        form.Canvas.PenColor = clRed;
        form.Canvas.Rectangle(10, 10, 20, 20);
        // This is QWidget's repaint, which must bring back the drawn square. The capitalised
        // Repaint further down is the form's own and wipes it.
        form.repaint();
        const QImage shown = form.grab().toImage();
        QCOMPARE(PixelAt(shown, 15, 15), TColor(clRed));
        // clBtnFace is a palette entry and not a packed colour, so it is resolved to red, green
        // and blue before it can equal a pixel.
        QCOMPARE(PixelAt(shown, 30, 30), RGBColor(ToQColor(clBtnFace).red(), ToQColor(clBtnFace).green(),
                                                   ToQColor(clBtnFace).blue()));
        // Repaint erases to the window colour and runs the paint handler, which draws nothing here.
        form.Repaint();
        QCOMPARE(CountColor(form.grab().toImage(), QRect(0, 0, 60, 40), clRed), 0);
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its moc output included after the
// definition, so the include stays at the end.
KVORLAN_UI_TEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
