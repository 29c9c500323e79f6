#pragma once
// Pictures of windows for the documentation: a window's contents in the frame the desktop draws
// round it, and saved with a line saying where.

#include <QImage>
#include <QString>
#include <filesystem>

namespace kvorlan::test {

// A window at its true size: `client` in the frame the window was laid out for, with `title` in
// the title bar, as the desktop shows it.
QImage Framed(const QImage& client, const QString& title);

// Saves a picture and says where.
bool Save(const QImage& image, const std::filesystem::path& path);

}  // namespace kvorlan::test
