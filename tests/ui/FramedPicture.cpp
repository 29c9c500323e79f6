/*
 * Paints a client picture into a flat blue frame with a title strip, and saves pictures as files,
 * reporting success or failure on standard output.
 */
#include "FramedPicture.h"

#include <QPainter>
#include <cstdio>

#include "Form1.h"
#include "platform/Form.h"

namespace kvorlan::test {

QImage Framed(const QImage& client, const QString& title) {
    const QMargins frame = TFormBase::DefaultFrame;
    // Sizes count raw pixels, so a client of device pixel ratio 1 exactly fills the opening.
    QImage out(client.width() + frame.left() + frame.right(), client.height() + frame.top() + frame.bottom(),
               QImage::Format_RGB32);
    // One fill colours borders and title bar together; the client drawn later covers the middle.
    out.fill(QColor(0x2b, 0x4f, 0x81));
    QPainter painter(&out);
    QFont font = FormFont();
    font.setPixelSize(12);
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferDefault);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(frame.left() + 4, 0, client.width() - 8, frame.top()), Qt::AlignVCenter | Qt::AlignLeft,
                     title);
    painter.drawImage(frame.left(), frame.top(), client);
    return out;
}

bool Save(const QImage& image, const std::filesystem::path& path) {
    // Qt picks the format from the path's suffix; an unknown suffix or unwritable path gives
    // false.
    const bool ok = image.save(QString::fromStdString(path.string()));
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.string().c_str());
    return ok;
}

}  // namespace kvorlan::test
