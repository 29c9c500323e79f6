#pragma once
// The command line around the parser: numbers in decimal only, options written before the
// subcommand moved behind it, and the parser's complaints said in the tool's own words.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kvorlan::cli {

// A transform that takes an option's value as a decimal number min..max, digits only (no sign,
// blank, hexadecimal or exponent; "010" is ten), and refuses anything else; `noun` names what it
// counts in the message, as in "\"0x10\" is not a decimal index 0..94143279". Apply it with
// transform(), not check(): the value goes on without its leading zeros.
CLI::Validator DecimalIn(std::int64_t min, std::int64_t max, const std::string& noun);

// The subcommands of `app`, comma-separated, for messages.
std::string SubcommandList(CLI::App& app);

// `words` (the arguments after the program name) with the subcommand's options that were
// written before it moved right behind it, so that `--db X query P` reads as `query --db X P`.
// Throws TUsageError when the first word that is no option names no subcommand, whatever
// options follow it.
std::vector<std::string> SubcommandFirst(CLI::App& app, const std::vector<std::string>& words);

// The one-line message, without the program's prefix, for a complaint of the parser about the
// arguments of `app`: what is wrong, and the help to read.
std::string UsageMessage(CLI::App& app, const CLI::ParseError& error);

}  // namespace kvorlan::cli
