// The window's fixed look: bounds, caption, cursor, font, background and the move table's shape.

#include <QAbstractButton>
#include <QFontInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <vector>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class WindowTest : public TWindowCase {
    Q_OBJECT

private:
    // Lets the table lay itself out.
    static void Settle() {
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    }

private slots:
    void init() {
        QVERIFY(OpenWindow(TStart::Shown));  // these cases look at the window only
        Settle();
    }
    void cleanup() { CloseWindow(); }

    // Offscreen no frame is drawn: the client area is what the frame the contents were laid out for
    // leaves of the outer bounds, and the window stands where the bounds put it as far as the
    // screen allows.
    void windowHasItsBoundsAndCannotBeResized() {
        QCOMPARE(form_->Bounds(), QRect(503, 225, 407, 312));
        QCOMPARE(form_->size(), QSize(399, 285));
        QCOMPARE(form_->minimumSize(), QSize(399, 285));
        QCOMPARE(form_->maximumSize(), QSize(399, 285));
        const QRect screen = form_->screen()->availableGeometry();
        QCOMPARE(form_->frameGeometry().topLeft(),
                 QPoint(std::min(503, screen.right() + 1 - 407), std::min(225, screen.bottom() + 1 - 312)));
    }

    // The contents end 6 pixels short of the right edge and 12 short of the bottom: no empty band.
    void theTableFillsTheClientArea() {
        const QRect grid = form_->StringGrid1->geometry();
        QCOMPARE(form_->width() - (grid.right() + 1), 6);
        QCOMPARE(form_->height() - (grid.bottom() + 1), 12);
    }

    // A frame the window system reports replaces the assumed one; the outer size stays.
    void aReportedFrameResizesTheClientArea() {
        form_->FitToFrame(QMargins(1, 20, 1, 1));
        QCOMPARE(form_->size(), QSize(405, 291));
        QCOMPARE(form_->Image().size(), QSize(405, 291));
        QCOMPARE(form_->Frame(), QMargins(1, 20, 1, 1));
        const QImage shown = form_->grab().toImage();
        QCOMPARE(PixelAt(shown, 402, 288), ExpectedFace());
        QCOMPARE(PixelAt(shown, 30, 230), ExpectedLight);
    }

    // Before its start-up the window holds the empty field with its border, so a click is advised
    // on the field alone.
    void aWindowNotYetStartedHoldsTheEmptyField() {
        QCOMPARE(form_->Board, EmptyBoard);
        TBoard expected = EmptyBoard;
        expected[SquareCell(5, 5)] = Piece;
        PressTo(*form_, expected);
        QCOMPARE(form_->Board, expected);
    }

    void captionCursorAndBackground() {
        QCOMPARE(form_->windowTitle(), QStringLiteral(":)"));
        QCOMPARE(form_->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(form_->StringGrid1->cursor().shape(), Qt::ArrowCursor);
        const QImage shown = form_->grab().toImage();
        QCOMPARE(PixelAt(shown, 300, 280), ExpectedFace());
        QCOMPARE(PixelAt(shown, 5, 280), ExpectedFace());
    }

    void fontIsAnElevenPixelSansWithCyrillic() {
        const QFontInfo info(form_->font());
        QCOMPARE(info.pixelSize(), 11);
        QVERIFY2(!info.fixedPitch(), qPrintable(info.family()));
        const QFontMetrics metrics(form_->font());
        for (const QString& text : {NotNinePiecesText(), AskBuildText(), QString::fromUtf8("Создание базы")})
            for (const QChar c : text) QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
        // The board, its labels, its marks and the line under it are written in it.
        QCOMPARE(form_->BoardWidget->font(), form_->font());
    }

    // Every text of the window, read where the user reads it, against its wording: the captions,
    // the question and its box, the error box's title.
    void everyTextReadsAsWritten() {
        struct TShown {
            const char* Where;
            QString Shown;
            const char* Written;
        };
        std::vector<TShown> rows;
        {
            TWorkingDir dir;
            TBuildLog log;
            TBuildScript script;
            script.Progress = {ProgressAt(12, 23'592'960, 3)};
            TScriptedDialogs* dialogs = nullptr;
            auto form = MakeForm(ScriptedBuild(script, log), dialogs);
            rows.push_back({"caption before anything", form->Caption(), ":)"});
            dialogs->Answers = {true};
            QVERIFY(StartUp(*form));
            rows.push_back({"question without a database", dialogs->Questions.value(0), "Расчитать базу данных?"});
            rows.push_back({"caption after a build's report", form->Caption(), "Создание базы (12): 25.06%   00:00:03"});
            QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, QPoint(30, 230));
            rows.push_back({"caption with one piece", form->Caption(), "Число фишек не равно 9"});
        }
        const auto box = MakeConfirmationBox(nullptr, AskBuildText());
        rows.push_back({"question box's text", box->text(), "Расчитать базу данных?"});
        rows.push_back({"question box's title", box->windowTitle(), "Confirm"});
        rows.push_back({"its Yes button", box->button(QMessageBox::Yes)->text(), "&Yes"});
        rows.push_back({"its No button", box->button(QMessageBox::No)->text(), "&No"});
        rows.push_back({"error box's title", MakeErrorBox(nullptr, QStringLiteral("x"))->windowTitle(), "Kvorlan"});
        for (const TShown& row : rows)
            QVERIFY2(row.Shown == QString::fromUtf8(row.Written),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(row.Where), row.Shown)));
    }

    void tableHasItsShape() {
        TStringGrid& grid = *form_->StringGrid1;
        QCOMPARE(grid.parentWidget(), form_.get());
        QCOMPARE(grid.geometry(), QRect(280, 8, 113, 265));
        QCOMPARE(grid.ColCount(), 2);
        QCOMPARE(grid.RowCount(), 50);
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 16);
        QCOMPARE(grid.rowHeight(49), 16);
        QCOMPARE(grid.ColWidth(0), 51);
        QCOMPARE(grid.ColWidth(1), 27);
        QCOMPARE(grid.Options(), TGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                                              goRangeSelect | goColSizing));
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(grid.horizontalHeader()->isHidden());
        QVERIFY(grid.verticalHeader()->isHidden());
    }

    void bothColumnsShowWholeInEitherLayout_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("moves") << 51 << 27;
        QTest::newRow("levels") << 68 << 18;
    }
    void bothColumnsShowWholeInEitherLayout() {
        QFETCH(int, first);
        QFETCH(int, second);
        TStringGrid& grid = *form_->StringGrid1;
        grid.SetColWidth(0, first);
        grid.SetColWidth(1, second);
        Settle();
        QVERIFY2(grid.viewport()->width() >= first + second, qPrintable(QString::number(grid.viewport()->width())));
        QCOMPARE(grid.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        // 50 rows of 16 pixels do not fit in 265: the vertical bar is there, beside the columns.
        QVERIFY(grid.verticalScrollBar()->isVisible());
        const int barLeft = grid.verticalScrollBar()->mapTo(&grid, QPoint(0, 0)).x();
        const int columnsRight = grid.viewport()->mapTo(&grid, QPoint(first + second, 0)).x();
        QVERIFY2(barLeft >= columnsRight, qPrintable(QStringLiteral("%1 %2").arg(barLeft).arg(columnsRight)));
    }
};

KVORLAN_UI_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
