/*
 * Walks a byte string one UTF-8 character at a time and copies it with control characters and
 * invalid bytes escaped. Utf8CharLength finds where each character ends, and its 0 marks a byte to
 * be escaped alone. Escaped does the walk for both Printable and ShellQuoted, which differ in the
 * extra shell escapes and the $'...' around the result.
 */
#include "Printable.h"

#include <cstdint>

namespace kvorlan::cli {

std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 are left out because they could only start overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, code = b0 & 0x1Fu;
    else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, code = b0 & 0x0Fu;
    else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, code = b0 & 0x07u;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[k]);
        if ((b & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = code << 6 | (b & 0x3Fu);
    }
    // The shortest form only, no surrogate halves, nothing past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

namespace {

// Printable's escapes; `shell` escapes the quote and the backslash too, as bash reads $'...'.
std::string Escaped(std::string_view text, bool shell) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(text.size());
    // Two digits every time: bash reads at most two after \x, so a hex digit that follows in the
    // text stays separate.
    const auto escape = [&s](unsigned char b) { s.append("\\x").append(1, Hex[b >> 4]).append(1, Hex[b & 15]); };
    while (!text.empty()) {
        const auto b = static_cast<unsigned char>(text[0]);
        const std::size_t n = Utf8CharLength(text);
        if (n == 0) {
            // Only one byte is dropped, so a valid character right after a broken sequence is
            // still recognised.
            escape(b);
            text.remove_prefix(1);
            continue;
        }
        // C2 80 to C2 9F encode the control characters U+0080 to U+009F, valid UTF-8 but not
        // printable.
        const bool c1Control = n == 2 && b == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
        if (b == '\n') s += "\\n";
        else if (b == '\r') s += "\\r";
        else if (b == '\t') s += "\\t";
        else if (b < 0x20 || b == 0x7F) escape(b);
        else if (shell && (b == '\'' || b == '\\')) s.append(1, '\\').append(1, static_cast<char>(b));
        else if (c1Control) escape(b), escape(static_cast<unsigned char>(text[1]));
        else s.append(text.substr(0, n));
        text.remove_prefix(n);
    }
    return s;
}

}  // namespace

std::string Printable(std::string_view text) { return Escaped(text, false); }

std::string ShellQuoted(std::string_view text) { return "$'" + Escaped(text, true) + "'"; }

}  // namespace kvorlan::cli
