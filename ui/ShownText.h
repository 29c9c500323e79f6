#pragma once
// Text from outside the window (a path, a pasted word, a system message) as its messages show it:
// escaped by Printable, so that no control or format character reaches a message box and a
// right-to-left override cannot turn the rest of a line around.

#include <QString>
#include <filesystem>
#include <string_view>

#include "base/Printable.h"

namespace kvorlan {

// `text` (UTF-8, or any bytes) escaped and decoded for display.
inline QString ShownText(std::string_view text) { return QString::fromStdString(Printable(text)); }

// The path as the user reads it: its bytes as the system holds them, escaped.
inline QString ShownPath(const std::filesystem::path& path) { return ShownText(path.native()); }

}  // namespace kvorlan
