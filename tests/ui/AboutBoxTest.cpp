// The About box on screens of every size and scale (run on 1024 x 768 and 1920 x 1080 screens at
// QT_SCALE_FACTOR 1 and 2): its whole frame lies on the screen with its OK button, and its text
// is all there to read, scrolling where the screen is too small for it.

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class AboutBoxTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TInformationBox> box_;
    TScriptedDialogs* dialogs_ = nullptr;

    QRect Area() const { return form_->screen()->availableGeometry(); }

private slots:
    void init() {
        form_ = MakeForm({}, dialogs_);
        form_->FirstActivate = false;
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        box_ = MakeInformationBox(form_.get(), AboutTitle(), AboutText(form_->Database()));
        box_->show();
        QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
        QCoreApplication::processEvents();
    }
    void cleanup() {
        box_.reset();
        form_.reset();
    }

    // The window itself stays on the screen, frame and all, as the box must.
    void theWindowsFrameLiesOnTheScreen() {
        QVERIFY2(Area().contains(form_->geometry().marginsAdded(form_->Frame())),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(form_->x()).arg(form_->y()).arg(form_->width()).arg(form_->height())));
    }

    // In the frame the window was laid out for, and in the one the platform reports.
    void theBoxAndItsFrameLieOnTheScreen() {
        QVERIFY(box_->size().grownBy(TFormBase::DefaultFrame).height() <= Area().height());
        QVERIFY(box_->size().grownBy(TFormBase::DefaultFrame).width() <= Area().width());
        const QRect outer = box_->frameGeometry();
        QVERIFY2(Area().contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                         .arg(outer.x()).arg(outer.y()).arg(outer.width())
                                                         .arg(outer.height()).arg(Area().width()).arg(Area().height())));
        QPushButton* ok = box_->Buttons()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isVisible());
        QVERIFY(box_->rect().contains(QRect(ok->mapTo(box_.get(), QPoint()), ok->size())));
        QVERIFY(box_->rect().contains(QRect(box_->Text()->mapTo(box_.get(), QPoint()), box_->Text()->size())));
    }

    // Nothing is cut off at the side: the text wraps to the box's width.
    void theTextNeverScrollsSideways() { QCOMPARE(box_->Text()->horizontalScrollBar()->maximum(), 0); }

    // A box that holds its whole text is no taller than it; one that cannot is as tall as the
    // screen and scrolls. A screen of 768 rows holds it at scale 1; at scale 2 neither 768 nor
    // 1080 rows (384 and 540 units) do.
    void theTextScrollsOnlyWhereTheScreenIsTooSmall() {
        QTextBrowser& text = *box_->Text();
        const int outerHeight = box_->height() + TFormBase::DefaultFrame.top() + TFormBase::DefaultFrame.bottom();
        if (text.verticalScrollBar()->maximum() == 0) {
            QVERIFY(outerHeight <= Area().height());
            QVERIFY(text.document()->size().height() > text.viewport()->height() - 3 * text.fontMetrics().lineSpacing());
        } else {
            QCOMPARE(outerHeight, Area().height());
        }
        if (Area().height() >= 768) QCOMPARE(text.verticalScrollBar()->maximum(), 0);
        if (Area().height() <= 540) QVERIFY(text.verticalScrollBar()->maximum() > 0);
    }

    // The keyboard reaches the text and scrolls it; Enter still takes the OK button.
    void theKeyboardScrollsTheText() {
        QTextBrowser& text = *box_->Text();
        QVERIFY(box_->Buttons()->button(QDialogButtonBox::Ok)->hasFocus() || !box_->isActiveWindow());
        text.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&text, Qt::Key_PageDown);
        QCOMPARE(text.verticalScrollBar()->value() > 0, text.verticalScrollBar()->maximum() > 0);
        // Down to the last line; what may stay below it is the document's empty margin.
        for (int page = 0; page < 20; ++page) QTest::keyClick(&text, Qt::Key_PageDown);
        QVERIFY(text.verticalScrollBar()->value() >= text.verticalScrollBar()->maximum() - text.document()->documentMargin());
        for (int page = 0; page < 20; ++page) QTest::keyClick(&text, Qt::Key_PageUp);
        QVERIFY(text.verticalScrollBar()->value() <= text.document()->documentMargin());
        QTest::keyClick(&text, Qt::Key_Return);
        QCOMPARE(box_->result(), static_cast<int>(QDialog::Accepted));
        QVERIFY(!box_->isVisible());
    }
};

KVORLAN_UI_TEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
