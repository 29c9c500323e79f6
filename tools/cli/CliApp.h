#pragma once
// The command line of kvorlan-cli: its subcommands and options, and the exit status of a run.

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ParsedArgs.h"

namespace kvorlan::cli {

// Runs kvorlan-cli with the arguments `argv[0..argc)`, reading what a subcommand takes from
// standard input on `in`, writing results on `out` and messages on `err`; `errTerminal` says
// whether `err` is a terminal (progress is then drawn in place), and `helpWidth` how many columns
// the help is wrapped to.
// Returns the exit status: 0 done, 1 failed, 2 wrong usage, 128 + signal when interrupted.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal, int helpWidth = 80);

// The request the parser makes of `words`, the arguments after the program name, as RunCli hands
// it to the subcommand when the words are no plain request (PlainRequest); null when the parser
// makes none (the help, the version, wrong usage), having written what it says on `out` or `err`.
std::optional<TParsedArgs> ParserRequest(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace kvorlan::cli
