#pragma once
// The command line of kvorlan-cli: its subcommands and options, and the exit status of a run.

#include <istream>
#include <ostream>

namespace kvorlan::cli {

// Runs kvorlan-cli with the arguments `argv[0..argc)`, reading what a subcommand takes from
// standard input on `in`, writing results on `out` and messages on `err`; `errTerminal` says
// whether `err` is a terminal (progress is then drawn in place), and `helpWidth` how many columns
// the help is wrapped to.
// Returns the exit status: 0 done, 1 failed, 2 wrong usage, 128 + signal when interrupted.
int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal, int helpWidth = 80);

}  // namespace kvorlan::cli
