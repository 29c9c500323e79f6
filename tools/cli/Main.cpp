// kvorlan-cli: the database builder and the advisor from a terminal.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "CheckedOutput.h"
#include "CliApp.h"
#include "Database.h"
#include "TerminalWidth.h"

int main(int argc, char** argv) {
    using namespace kvorlan::cli;
    const TClosedStandardFds closed = ReserveStandardFds();
    ReportChangedDatabase();
    // A file size limit lowered during a build makes the save's write fail with EFBIG, which is
    // reported and removes the temporary file, instead of killing the program with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    TFdStream out(STDOUT_FILENO, 1 << 16, false);
    TFdStream err(STDERR_FILENO, 1 << 12, true);
    // The help is wrapped to the terminal it is read on: standard output's.
    const int status =
        RunCli(argc, argv, std::cin, out, err, ::isatty(STDERR_FILENO) != 0, TerminalWidth(STDOUT_FILENO));
    // Both streams are flushed and checked; the kernel frees the rest at once, so the exit skips the
    // destructors of the program's statics.
    std::_Exit(FinishOutput(status, out, err, closed));
}
