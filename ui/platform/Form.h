#pragma once
// A top-level window in the manner of a form: fixed outer bounds, a caption, a canvas over a
// backing image of the client area, and overridable handlers for creation-time painting,
// activation, mouse presses and close requests.

#include <QCloseEvent>
#include <QImage>
#include <QMargins>
#include <QMoveEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QShowEvent>
#include <QString>
#include <QWidget>

#include "Canvas.h"
#include "Color.h"

namespace kvorlan {

// The base of the program's window. Whatever is drawn on Canvas stays on screen until it is drawn
// over: the backing image is what the window shows, so the system's repaints (another window
// passing over it, minimising and restoring) show it unchanged. The first paint of the window
// runs the paint handler on an erased image; drawing done before it is replaced by it.
//
// The bounds are those of the whole window, frame and title bar included: the client area is what
// the window system's frame leaves of them, and what DefaultFrame leaves until the system reports
// a frame (or where it never does). A window that would not fit on its screen is moved inside the
// screen's available area. The backing image has the screen's device pixel ratio, so that drawing
// is at the screen's full resolution; at ratio 1 an image pixel is a client pixel.
class TFormBase : public QWidget {
public:
    // The frame assumed while the window system reports none: four-pixel borders and a title bar
    // of 19 pixels more, the frame the window's contents were laid out for.
    static constexpr QMargins DefaultFrame{4, 23, 4, 4};

    // A window with the given outer position and size, which the user cannot resize.
    TFormBase(int left, int top, int width, int height);

    TCanvas Canvas;

    // The window's background colour, which Repaint erases to.
    TColor Color = clBtnFace;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Erases the client area to Color, runs the paint handler and shows the result at once.
    void Repaint();
    // Shows at once whatever has been drawn and not yet shown, on the window and its controls.
    void Update();

    // The backing image of the client area, as shown.
    const QImage& Image() const { return image_; }

    QRect Bounds() const { return bounds_; }
    // The frame the client area is fitted to: the window system's, or DefaultFrame.
    QMargins Frame() const { return frame_; }
    // Sizes the client area to the bounds less `frame` and places the window inside its screen;
    // runs with the window system's frame as soon as it reports one.
    void FitToFrame(const QMargins& frame);
    // Moves the bounds' top left corner to `topLeft`, their size kept, and the window with them.
    void MoveBounds(const QPoint& topLeft) {
        bounds_.moveTopLeft(topLeft);
        FitToFrame(frame_);
    }

protected:
    // Draws the client area; runs on Repaint and before the window is shown for the first time.
    virtual void Paint() {}
    // Runs, from the event loop, each time the window becomes the active window, and once after it
    // has first been shown, in case the window system does not make it active by itself.
    virtual void Activate() {}
    // Runs on a press (or the second press of a double click) of any mouse button on the client
    // area outside the child controls; (x, y) are client coordinates.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    // Runs when a mouse button is let go over the window after a press on its client area; (x, y)
    // are client coordinates.
    virtual void MouseUp(Qt::MouseButton button, int x, int y) { (void)button, (void)x, (void)y; }
    // Runs when the window is asked to close; returning false keeps it open.
    virtual bool CloseQuery() { return true; }

    // Shows the backing image, after running the paint handler if it never ran.
    void paintEvent(QPaintEvent* event) override;
    // Passes a press to MouseDown.
    void mousePressEvent(QMouseEvent* event) override;
    // Passes a release to MouseUp.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Passes the second press of a double click to MouseDown.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Runs Activate, queued, when the window becomes active.
    void changeEvent(QEvent* event) override;
    // Asks CloseQuery whether the window may close.
    void closeEvent(QCloseEvent* event) override;
    // Runs Activate, queued, after the window has first been shown.
    void showEvent(QShowEvent* event) override;
    // Fits the client area to the frame once the window system reports it.
    void moveEvent(QMoveEvent* event) override;

private:
    // Fills the backing image with the background colour and runs the paint handler.
    void EraseAndPaint();
    // Refits when the window system reports a frame other than the one fitted to.
    void CheckFrame();
    // Makes the backing image the client area's size at the screen's pixel ratio; true if it had
    // to be made anew (and so holds nothing drawn).
    bool SizeImage();

    QImage image_;
    QRect bounds_;
    QMargins frame_;         // the frame the client area is fitted to
    bool painted_ = false;   // false until the paint handler has drawn the backing image once
    bool shown_ = false;     // false until the window has been shown once
};

}  // namespace kvorlan
