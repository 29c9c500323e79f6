#include "InformationBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>

#include "Form.h"
#include "ScreenFit.h"

namespace kvorlan {

namespace {

// The widest the text is set, in average characters: wide enough that most rows of the keys table
// take one line, so that the box holds its whole text on a screen of 768 rows at scale 1.
constexpr int TextColumns = 96;
// The least the text area keeps when the screen is small, in lines.
constexpr int LeastLines = 4;

}  // namespace

TInformationBox::TInformationBox(QWidget* owner, const QString& title, const QString& text)
    : QDialog(owner), text_(new QTextBrowser(this)), buttons_(new QDialogButtonBox(QDialogButtonBox::Ok, this)) {
    setWindowTitle(title);
    auto* layout = new QGridLayout(this);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull()) {
        auto* picture = new QLabel(this);
        picture->setPixmap(icon.pixmap(64, 64));
        picture->setAlignment(Qt::AlignTop);
        layout->addWidget(picture, 0, 0);
    }
    // Read-only rich text on the box's own background, as a message box's label shows it, but
    // scrolling where the box is smaller than its text.
    text_->setOpenLinks(false);
    // The keyboard reads it too: a caret that the arrow and page keys move, scrolling with it.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    QPalette palette = text_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    text_->setPalette(palette);
    text_->setHtml(text);
    text_->setMinimumSize(fontMetrics().averageCharWidth() * 16, fontMetrics().lineSpacing() * LeastLines);
    layout->addWidget(text_, 0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    layout->addWidget(buttons_, 1, 0, 1, 2);
    QObject::connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    ok->setFocus();
}

void TInformationBox::FitToScreen(const QMargins& frame) {
    frame_ = frame;
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const QRect over = owner != nullptr ? owner->frameGeometry() : QRect();
    const QRect area = AvailableAreaAt(owner != nullptr ? over.center() : QPoint());
    const QSize room = area.isEmpty() ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : area.size().shrunkBy(frame);

    // The size the whole text asks for: set at most TextColumns wide, as tall as it then is.
    QTextDocument& document = *text_->document();
    document.setTextWidth(fontMetrics().averageCharWidth() * TextColumns);
    // Set again at the width it takes, which may wrap a table's cells otherwise.
    document.setTextWidth(std::ceil(document.idealWidth()));
    const QSize whole(static_cast<int>(std::ceil(document.idealWidth())), static_cast<int>(std::ceil(document.size().height())));
    const QSize least = text_->minimumSize();
    text_->setMinimumSize(whole);
    layout()->invalidate();
    QSize wanted = layout()->sizeHint();
    text_->setMinimumSize(least);
    layout()->invalidate();
    // A box cut short scrolls, and its scroll bar takes a strip of the text's width. One that holds
    // the whole text has none: a bar shown while the box was still small would narrow the text,
    // which would then wrap into more lines than the box was made for and keep the bar.
    const bool cut = wanted.height() > room.height();
    if (cut) wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text_);
    text_->setVerticalScrollBarPolicy(cut ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QSize size = wanted.boundedTo(room).expandedTo(minimumSizeHint());
    resize(size);

    // Centred over the owner, then moved the least that keeps the whole frame on the screen.
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(owner != nullptr ? over.center() : area.center());
    move(Inside(outer, area).topLeft());
}

void TInformationBox::CheckFrame() {
    const QMargins frame = SystemFrame(*this);
    if (frame.isNull() || frame == frame_) return;
    FitToScreen(frame);
}

void TInformationBox::showEvent(QShowEvent* event) {
    if (!fitted_) {
        fitted_ = true;
        // The window system has not framed the box yet; its owner's frame is the best guess, and
        // the frame the window was laid out for where the system reports none.
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        QMargins frame = owner != nullptr ? SystemFrame(*owner) : QMargins();
        if (frame.isNull()) frame = TFormBase::DefaultFrame;
        FitToScreen(frame);
    }
    QDialog::showEvent(event);
}

void TInformationBox::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The window manager tells of the frame it has put round the box with a move; queued, so that
    // the refit does not move the box inside its own move.
    if (fitted_) QTimer::singleShot(0, this, [this] { CheckFrame(); });
}

}  // namespace kvorlan
