#pragma once
// The board's keyboard part: a focus square that the arrow keys move over the board and Space
// presses, so that positions can be set up without a mouse.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/Color.h"

namespace kvorlan {

// Colour of the focus square's frame; no square, piece, mark or line of the board uses it.
inline constexpr TColor FocusSquareColor = 0x00FF0000;  // blue
// Width of the frame, drawn inside the square between its outline and the piece.
inline constexpr int FocusSquareWidth = 2;

// A child of the window covering its board. It takes the keyboard focus (Tab reaches it, and a
// press on the board gives it), and mouse presses pass through it to the window. The focus square
// is shown while it has the focus and the keyboard is in use: after Tab or an arrow key or Space;
// a press on the board moves it to the square pressed and hides it, so the board looks as it
// always has to whoever uses the mouse.
class TBoardFocus final : public QWidget {
public:
    // Covers the board of `window`. Space calls `press` with the client point in the middle of the
    // focus square, the same point a click on that square would give.
    TBoardFocus(QWidget& window, std::function<void(QPoint)> press);

    // The cell under the focus square (c3 at first).
    int Cell() const { return cell_; }
    // True while the focus square is drawn.
    bool Shown() const { return shown_ && hasFocus(); }
    // The client point of the window in the middle of `cell`'s square.
    static QPoint SquareCentre(int cell);
    // Turns the board's keys and its following of presses off or on again, keeping the keyboard
    // focus where it is (disabling the widget would pass the focus on to the table).
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    // What a screen reader says of each square: the window's own account of what it shows there.
    void SetDescriber(std::function<QString(int cell)> describe) { describe_ = std::move(describe); }
    // The description of the square at `cell`; its name alone before the window gives a describer.
    QString Describe(int cell) const;
    // Tells a screen reader of every square whose description has changed since it was last told;
    // the window calls it each time it has drawn what it shows.
    void AnnounceChanges();
    // Moves the focus square to `cell` and presses it, as a click on the square does (a screen
    // reader's action on the square); nothing while the board's input is off.
    void Press(int cell);

protected:
    // Arrow keys move the focus square one square, stopping at the edge; Space presses it. The
    // first of these keys while the square is hidden only shows it, so no key acts on a square
    // the user cannot see.
    void keyPressEvent(QKeyEvent* event) override;
    // Shows the square when the focus came by the keyboard.
    void focusInEvent(QFocusEvent* event) override;
    // Hides the square.
    void focusOutEvent(QFocusEvent* event) override;
    // Draws the frame of the focus square; the rest of the board shows through.
    void paintEvent(QPaintEvent* event) override;
    // Sees the window's mouse presses before the window handles them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows or hides the square.
    void Show(bool shown);
    // Tells a screen reader that the focus is on the framed square, while the board has the focus.
    void AnnounceFocus();

    std::function<void(QPoint)> press_;
    int cell_;
    bool shown_ = false;
    bool inputEnabled_ = true;
    std::function<QString(int)> describe_;
    std::array<QString, 36> told_;  // each square's description as a screen reader was last told it
    bool toldOnce_ = false;         // told_ holds the descriptions of a paint
};

}  // namespace kvorlan
