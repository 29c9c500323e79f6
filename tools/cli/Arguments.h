#pragma once
// The command line around the parser: numbers in decimal only, options written before the
// subcommand moved behind it, and the parser's complaints said in the tool's own words.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kvorlan::cli {

// Adds to `cmd` the option `name` described by `help`: a decimal number min..max stored in
// `value`, digits only (no sign, blank, hexadecimal or exponent; "010" is ten), anything else
// refused with `noun` naming what it counts, as in "\"0x10\" is not a decimal index 0..94143279".
// Every number option is added so: bound to an integer with add_option alone, CLI11 would read
// "010" as octal eight.
CLI::Option* AddDecimal(CLI::App* cmd, const std::string& name, int& value, const std::string& help, std::int64_t min,
                        std::int64_t max, const std::string& noun);
CLI::Option* AddDecimal(CLI::App* cmd, const std::string& name, std::int64_t& value, const std::string& help,
                        std::int64_t min, std::int64_t max, const std::string& noun);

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
