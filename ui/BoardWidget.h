#pragma once
// The board's widget: it draws a scene of the board's area (the board, its rings, the marks and
// the line under it), takes the board's presses and keys, and holds the squares' accessibility.
// A focus square that the arrow keys move over the board and Space presses lets positions be set
// up without a mouse.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "BoardScene.h"
#include "platform/Canvas.h"
#include "platform/Color.h"

namespace kvorlan {

// Colour of the focus square's frame; no square, piece, mark or line of the board uses it.
inline constexpr TColor FocusSquareColor = 0x00FF0000;  // blue
// Width of the frame, drawn inside the square between its outline and the piece.
inline constexpr int FocusSquareWidth = 2;

// Where the line under the board starts: under the file labels, clear of the board and the table.
inline constexpr int NoteLineLeft = 10;
inline constexpr int NoteLineTop = 271;

// How a square was pressed: with a mouse button, or by the keyboard (Space on the focus square, or
// a screen reader's action), after which no release follows.
enum class TBoardPress { Mouse, Keyboard };

// A child of the window over its board's area, its origin at the window's: the board, its labels
// and the line under it are drawn where the window's client coordinates put them. It takes the
// keyboard focus (Tab reaches it, and a press on the board gives it). The focus square is shown
// while it has the focus and the keyboard is in use: after Tab or an arrow key or Space; a press
// on the board moves it to the square pressed and hides it, so the board looks as it always has to
// whoever uses the mouse.
class TBoardWidget final : public QWidget {
    Q_OBJECT

public:
    // Covers `area` of `window`, whose top-left corner must be the window's client origin.
    TBoardWidget(QWidget& window, const QRect& area);

    // Draws `scene` at once, in place of the one before.
    void SetScene(const TBoardScene& scene);
    const TBoardScene& Scene() const { return scene_; }
    // The picture of the scene, as shown under the focus square; at the screen's pixel ratio.
    const QImage& Image() const { return image_; }
    // The line under the board, in this widget's coordinates (the window's alike).
    QRect NoteLineRect() const;
    // `text` cut short to the line under the board, as it is drawn there.
    QString NoteLineElided(const QString& text) const;

    // The cell under the focus square (c3 at first).
    int Cell() const { return cell_; }
    // True while the focus square is drawn.
    bool Shown() const { return shown_ && hasFocus(); }
    // The point in the middle of `cell`'s square, in the window's client coordinates and this
    // widget's alike.
    static QPoint SquareCentre(int cell);
    // Turns the board's keys and its following of presses off or on again, keeping the keyboard
    // focus where it is (disabling the widget would pass the focus on to the table). Mouse presses
    // are still told: whoever acts on them decides.
    void SetInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    // What a screen reader says of each square: the window's own account of what it shows there.
    void SetDescriber(std::function<QString(int cell)> describe) { describe_ = std::move(describe); }
    // The description of the square at `cell`; its name alone before the window gives a describer.
    QString Describe(int cell) const;
    // Tells a screen reader of every square whose description has changed since it was last told;
    // the window calls it each time it has drawn what it shows.
    void AnnounceChanges();
    // Moves the focus square to `cell` and presses it, as Space on it does (a screen reader's
    // action on the square); nothing while the board's input is off.
    void Press(int cell);

signals:
    // A press on the area: the square's cell, or -1 off the squares (the margins left of and above
    // the board count as its edge squares). The right button is the menu's and is not told.
    void Pressed(int cell, kvorlan::TBoardPress how);
    // The button of a mouse press let go: the cell under it, or -1 off the squares.
    void Released(int cell);

protected:
    // Arrow keys move the focus square one square, stopping at the edge; Space presses it. The
    // first of these keys while the square is hidden only shows it, so no key acts on a square
    // the user cannot see.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Shows the square when the focus came by the keyboard.
    void focusInEvent(QFocusEvent* event) override;
    // Hides the square.
    void focusOutEvent(QFocusEvent* event) override;
    // Shows the picture and over it the frame of the focus square.
    void paintEvent(QPaintEvent* event) override;
    // A note longer than its line is cut short there; resting the pointer on the line shows it
    // whole, under the board.
    bool event(QEvent* event) override;

private:
    // Draws the scene into the picture, at the screen's pixel ratio.
    void Draw();
    // Shows or hides the square.
    void Show(bool shown);
    // Tells a screen reader that the focus is on the framed square, while the board has the focus.
    void AnnounceFocus();

    TBoardScene scene_;
    QImage image_;
    TCanvas canvas_;
    int cell_;
    bool shown_ = false;
    bool inputEnabled_ = true;
    std::function<QString(int)> describe_;
    std::array<QString, 36> told_;  // each square's description as a screen reader was last told it
    bool toldOnce_ = false;         // told_ holds the descriptions of a paint
};

}  // namespace kvorlan
