#pragma once
// Colours as the window code names them: $00BBGGRR values (red in the low byte) and a few system
// colours that take their value from the running style.

#include <QColor>
#include <cstdint>

namespace kvorlan {

// A colour value: $00BBGGRR for a plain colour, or one of the system colour codes below.
using TColor = std::uint32_t;

inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clBlack = 0x00000000;
// The system's face colour of buttons and dialogs (the window's background).
inline constexpr TColor clBtnFace = 0xFF00000F;
// The system's colour of text in windows.
inline constexpr TColor clWindowText = 0xFF000008;

// True if `color` is one of the system colour codes rather than a plain $00BBGGRR value.
constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) != 0; }

// The red, green and blue parts of a plain colour value.
constexpr int RedOf(TColor color) { return static_cast<int>(color & 0xFFu); }
constexpr int GreenOf(TColor color) { return static_cast<int>(color >> 8 & 0xFFu); }
constexpr int BlueOf(TColor color) { return static_cast<int>(color >> 16 & 0xFFu); }

// The colour value of the given red, green and blue parts.
constexpr TColor RGBColor(int red, int green, int blue) {
    return static_cast<TColor>(red & 0xFF) | static_cast<TColor>(green & 0xFF) << 8 |
           static_cast<TColor>(blue & 0xFF) << 16;
}

// The Qt colour of a colour value; system colours are read from the application's palette.
QColor ToQColor(TColor color);

}  // namespace kvorlan
