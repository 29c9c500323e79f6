#pragma once
// Who the program is to the desktop: its names, version, desktop entry and icon.

#include <QIcon>

namespace kvorlan {

// The application id: the desktop entry's and the icon's name.
inline constexpr const char* ApplicationId = "org.kvorlan.Kvorlan";
// The program's name, which also names its folder in the user's data folder.
inline constexpr const char* ApplicationName = "kvorlan";
// The name users read: the application title.
inline constexpr const char* ApplicationDisplayName = "Kvorlan";

// Sets the application's name, title, version and desktop entry, and gives every window the
// program's icon, so that the desktop groups the window with its entry. Needs the application.
void SetUpApplication();

// The program's icon: the scalable picture built into the program, or the icon theme's one of the
// same name when the picture cannot be drawn (no SVG support installed); null when neither exists.
QIcon ApplicationIcon();

}  // namespace kvorlan
