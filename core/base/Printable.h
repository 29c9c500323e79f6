#pragma once
// Text from outside (paths, arguments, pasted text) made fit for a one-line message, the same in
// the window and in the terminal tool: whatever a display would not show as itself is escaped.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvorlan {

// The length of the valid UTF-8 character at the start of `text`, or 0 when it does not start
// with one (an invalid or cut sequence, an overlong form, a surrogate).
std::size_t Utf8CharLength(std::string_view text);

// True for the characters a display does not show as a mark of their own: control characters
// (Unicode category Cc), format characters (Cf: the bidirectional overrides and isolates, the
// zero-width characters, the soft hyphen), the line and paragraph separators (Zl, Zp) and every
// space but the plain one (Zs), which would read as a blank typed by the user.
bool IsHiddenCharacter(char32_t code);

// `text` with every character that is not safely printable escaped: \n, \r and \t as such, other
// control bytes and the bytes of invalid or cut UTF-8 as \xNN, and hidden characters beyond ASCII
// by their code point, \uNNNN (\UNNNNNNNN above U+FFFF). The result is valid UTF-8 on one line
// and reads the same in either direction; printable text, in any script, passes unchanged.
std::string Printable(std::string_view text);

// How many characters of a word from outside a message quotes: a pasted text or a bad word on
// standard input can be as long as a whole document.
inline constexpr std::size_t QuotedLength = 40;

// Printable(`text`) of at most `maxChars` characters of `text`, ending in "…" when it was cut
// there (each invalid byte counts as one character); for texts as long as a whole document.
std::string Printable(std::string_view text, std::size_t maxChars);

// `text` as one word of bash and other shells that read $'...': control bytes and invalid UTF-8
// escaped as in Printable, hidden characters as their UTF-8 bytes (\xNN, which every locale reads
// the same), and the quote and the backslash escaped, so the word pastes back as exactly these
// bytes.
std::string ShellQuoted(std::string_view text);

}  // namespace kvorlan
