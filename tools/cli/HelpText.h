#pragma once
// kvorlan-cli's help, written from the command table and wrapped to the terminal's width.

#include <string>

#include "CommandTable.h"

namespace kvorlan::cli {

// The narrowest width the help is wrapped to, however narrow the terminal.
inline constexpr int MinHelpWidth = 40;

// `text` broken at blanks into lines of at most `width` columns, each after `indent` blanks, the
// first after `firstIndent` (the caller has written what stands before it); a word longer than a
// line stands alone on its line. Ends with a newline.
std::string Wrapped(const std::string& text, int width, int indent, int firstIndent);

// What `option` looks like on the command line: "-h, --help", "--db PATH".
std::string OptionLabel(const TOptionEntry& option);

// The usage line of `command`: "kvorlan-cli random --distance N [--seed S] ...".
std::string UsageLine(const TCommandEntry& command);

// The help of `command` for a terminal `width` columns wide.
std::string CommandHelp(const TCommandEntry& command, int width);

// The help of the program itself: its subcommands, its options and its notes.
std::string ProgramHelp(int width);

}  // namespace kvorlan::cli
