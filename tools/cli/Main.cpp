// kvorlan-cli: the database builder and the advisor from a terminal.

#include <unistd.h>

#include <iostream>

#include "CliApp.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const int status = kvorlan::cli::RunCli(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0);
    std::cout.flush();
    return status;
}
