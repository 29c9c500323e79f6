#pragma once
// A drawing surface in the manner of a window canvas: brush, pen and font colours, outlined
// rectangles and ellipses, lines from a pen position and text on the brush colour, drawn into an
// image that the window shows. It holds what the board view draws with, nothing more.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

#include "Color.h"

class QPainter;
class QWidget;

namespace kvorlan {

// Makes `image` a backing image of `widget`: its size at the widget's screen's pixel ratio. True
// when it had to be made anew, and so holds nothing drawn.
bool FitBackingImage(QImage& image, const QWidget& widget);
// Shows the part of the backing image `image` under `area` of the widget `painter` paints.
void DrawBackingImage(QPainter& painter, const QImage& image, const QRect& area);

// Draws into a backing image. Rectangles and ellipses take their corners with the right and bottom
// edges exclusive; a line leaves out its end point, so a closed polyline draws every pixel once.
// Coordinates are those of the image's device-independent size: on an image of pixel ratio 2 a
// pixel of the canvas is two by two pixels of the image, and outlines of ellipses and text are
// drawn at the image's full resolution.
class TCanvas {
public:
    // A canvas on `image`; `changed` is told every rectangle drawn, so the window can show it.
    explicit TCanvas(QImage& image, std::function<void(const QRect&)> changed = {});

    // The brush fills rectangles, ellipses and the cell behind text; the pen draws outlines and
    // lines.
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
    TColor FontColor = clWindowText;
    QFont Font;

    // Fills the rectangle (x1, y1)-(x2, y2) with the brush and outlines it with the pen.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Fills the ellipse inside the box (x1, y1)-(x2, y2) with the brush and outlines it with the pen.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Moves the pen position to (x, y) without drawing.
    void MoveTo(int x, int y);
    // Draws a line in the pen colour from the pen position to (x, y), leaving out (x, y), and moves
    // the pen position there.
    void LineTo(int x, int y);
    // Writes `text` with its top-left corner at (x, y) in the font colour, on a cell of the brush
    // colour as wide as the text's advance and as high as a line of the font.
    void TextOut(int x, int y, const QString& text);

protected:
    // Where the next LineTo starts.
    QPoint Pen() const { return pen_; }

private:
    // Tells the window that `rect` has been drawn.
    void Changed(const QRect& rect) const;

    QImage& image_;
    std::function<void(const QRect&)> changed_;
    QPoint pen_;
};

}  // namespace kvorlan
