#pragma once
// The information box: rich text under a title, the application's icon beside it and one OK
// button, sized to its text as far as the screen allows and scrolling the text beyond that.

#include <QDialog>
#include <QMargins>
#include <QString>

class QDialogButtonBox;
class QTextBrowser;

namespace kvorlan {

// The box. Escape and Enter close it. It takes the width and height its text asks for, up to the
// available area of its screen less the window system's frame, and keeps its whole frame inside
// that area; the text scrolls (with the mouse wheel, or the arrow and page keys once Tab has put
// the focus on it) where it is longer than the box can be.
class TInformationBox final : public QDialog {
public:
    // The box over `owner` (centred on it), titled `title`, showing the rich text `text`.
    TInformationBox(QWidget* owner, const QString& title, const QString& text);

    // The text area.
    QTextBrowser* Text() const { return text_; }
    // The OK button's row.
    QDialogButtonBox* Buttons() const { return buttons_; }

protected:
    // Sizes and places the box for the frame its owner has, before the window system shows it.
    void showEvent(QShowEvent* event) override;
    // Fits the box again once the window system reports a frame of its own.
    void moveEvent(QMoveEvent* event) override;

private:
    // Sizes the box for `frame` to its text within the screen's available area and moves it inside.
    void FitToScreen(const QMargins& frame);
    // Refits when the window system's frame differs from the one fitted to.
    void CheckFrame();

    QTextBrowser* text_;
    QDialogButtonBox* buttons_;
    QMargins frame_;      // the frame the box is fitted to
    bool fitted_ = false;  // sized and placed once
};

}  // namespace kvorlan
