#include "base/Printable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace kvorlan {

namespace {

// The code point of the valid UTF-8 character of `length` bytes at the start of `text`.
char32_t DecodeUtf8(std::string_view text, std::size_t length) {
    static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[0]) & LeadMask[length];
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[k]) & 0x3Fu);
    return code;
}

struct TRange {
    char32_t First, Last;
};

// The hidden characters beyond ASCII, in increasing order: the C1 controls, the format
// characters of Unicode 15, the spaces other than U+0020 and the two separators.
constexpr TRange HiddenRanges[] = {
    {0x0080, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},
    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},   {0x3000, 0x3000},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

constexpr bool Ordered() {
    for (std::size_t k = 0; k < std::size(HiddenRanges); ++k)
        if (HiddenRanges[k].First > HiddenRanges[k].Last ||
            (k > 0 && HiddenRanges[k - 1].Last + 1 >= HiddenRanges[k].First))
            return false;
    return true;
}
static_assert(Ordered(), "the binary search needs disjoint ranges in increasing order, adjacent ones merged");

constexpr char Hex[] = "0123456789abcdef";

// "\x" and two hex digits, or "\u" and four, or "\U" and eight.
void AppendEscape(std::string& s, char letter, std::uint32_t value, int digits) {
    s.append(1, '\\').append(1, letter);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) s.append(1, Hex[(value >> shift) & 15u]);
}

// "\xNN" for each byte of `bytes`.
void AppendByteEscapes(std::string& s, std::string_view bytes) {
    for (const char b : bytes) AppendEscape(s, 'x', static_cast<unsigned char>(b), 2);
}

// Printable's escapes of at most `maxChars` characters; `shell` escapes the quote and the
// backslash too and writes hidden characters as bytes, as bash reads $'...'.
std::string Escaped(std::string_view text, bool shell, std::size_t maxChars) {
    std::string s;
    s.reserve(text.size());
    for (std::size_t chars = 0; !text.empty(); ++chars) {
        if (chars == maxChars) {
            s += "\u2026";
            break;
        }
        const auto b = static_cast<unsigned char>(text[0]);
        const std::size_t n = Utf8CharLength(text);
        if (n == 0) {
            AppendEscape(s, 'x', b, 2);
            text.remove_prefix(1);
            continue;
        }
        const char32_t code = DecodeUtf8(text, n);
        if (code == '\n') s += "\\n";
        else if (code == '\r') s += "\\r";
        else if (code == '\t') s += "\\t";
        else if (code < 0x20 || code == 0x7F) AppendEscape(s, 'x', code, 2);
        else if (shell && (code == '\'' || code == '\\')) s.append(1, '\\').append(1, static_cast<char>(code));
        else if (!IsHiddenCharacter(code)) s.append(text.substr(0, n));
        else if (shell) AppendByteEscapes(s, text.substr(0, n));
        else if (code <= 0xFFFF) AppendEscape(s, 'u', code, 4);
        else AppendEscape(s, 'U', code, 8);
        text.remove_prefix(n);
    }
    return s;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0u) != 0x80u) return 0;
    const char32_t code = DecodeUtf8(text, length);
    // The shortest form only, no surrogate halves, nothing past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool IsHiddenCharacter(char32_t code) {
    if (code < 0x80) return code < 0x20 || code == 0x7F;
    const auto* after = std::upper_bound(std::begin(HiddenRanges), std::end(HiddenRanges), code,
                                         [](char32_t c, const TRange& r) { return c < r.First; });
    return after != std::begin(HiddenRanges) && code <= std::prev(after)->Last;
}

std::string Printable(std::string_view text) { return Escaped(text, false, std::string::npos); }

std::string Printable(std::string_view text, std::size_t maxChars) { return Escaped(text, false, maxChars); }

std::string ShellQuoted(std::string_view text) { return "$'" + Escaped(text, true, std::string::npos) + "'"; }

}  // namespace kvorlan
