#pragma once
// The command line around the parser: numbers in decimal only, options written before the
// subcommand moved behind it, flags that take no value, and the parser's complaints said in the
// tool's own words.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "ParsedArgs.h"

namespace kvorlan::cli {

// Adds to `cmd` the option `entry`, bound to `value`: a flag counts its uses (its value stays
// empty), a number option takes a decimal number Min..Max, digits only (no sign, blank,
// hexadecimal or exponent; "010" is ten), handed on in its plain form, anything else refused with
// the entry's Noun naming what it counts, as in "\"0x10\" is not a decimal index 0..94143279"; a
// text option is checked by the entry's Check.
CLI::Option* AddTableOption(CLI::App* cmd, const TOptionEntry& entry, std::string& value);

// The words of a command line (the arguments after the program name) put in the order the parser
// reads them, and the subcommand they name.
struct TOrderedWords {
    const TCommandEntry* Command = nullptr;  // null when no word names a subcommand
    std::vector<std::string> Words;
};

// `words` with the subcommand's options that were written before it moved right behind it, so
// that `--db X query P` reads as `query --db X P`. Throws TUsageError when the first word that is
// no option names no subcommand, whatever options follow it.
TOrderedWords SubcommandFirst(const std::vector<std::string>& words);

// The request of `words` (ordered as SubcommandFirst hands them on, `command` named first) when
// it needs none of the parser's rules: after the subcommand only options of its own, each given
// once by its long name as a word of its own (a value as the next word, no option's or
// subcommand's name; a number option's a decimal number in its range, handed on in its plain
// form; a text option's one its check takes), every required one given, and words of the command
// that look like no option. It is what the parser makes of them; null for any other command line,
// which the parser reads, with its messages for what is wrong. A query starts without the
// parser's set-up of its options.
std::optional<TParsedArgs> PlainRequest(const TCommandEntry& command, const std::vector<std::string>& words);

// Throws TUsageError when a flag of `command` (or of the program) is written with a value in
// `words` ("--json=true"): a flag is given by its name alone.
void RefuseFlagValues(const TCommandEntry* command, const std::vector<std::string>& words);

// The one-line message, without the program's prefix, for a complaint of the parser about the
// arguments of `app`: what is wrong, and the help to read.
std::string UsageMessage(CLI::App& app, const CLI::ParseError& error);

// The one-line message for the option `name` given more than once, `command` the subcommand
// (null for the program's own options).
std::string GivenTwiceMessage(const std::string& name, const TCommandEntry* command);

}  // namespace kvorlan::cli
