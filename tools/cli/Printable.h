#pragma once
// Text from outside (paths, arguments) made fit for a one-line message.

#include <string>
#include <string_view>

namespace kvorlan::cli {

// `text` with every byte that is not part of a printable UTF-8 character escaped: \n, \r and \t
// as such, other control characters and bytes of invalid or cut sequences as \xNN. The result is
// valid UTF-8 on one line; printable text, in any script, passes unchanged.
std::string Printable(std::string_view text);

// `text` as one word of bash and other shells that read $'...': Printable's escapes, with the
// quote and the backslash escaped as well, so the word pastes back as exactly these bytes.
std::string ShellQuoted(std::string_view text);

// The length of the valid UTF-8 character at the start of `text`, or 0 when it does not start
// with one (an invalid or cut sequence, an overlong form, a surrogate).
std::size_t Utf8CharLength(std::string_view text);

}  // namespace kvorlan::cli
