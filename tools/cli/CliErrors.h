#pragma once
// The two kinds of failure the terminal tool tells apart by its exit status.

#include <stdexcept>
#include <string>

namespace kvorlan::cli {

// Exit status of a finished command.
inline constexpr int ExitOk = 0;
// Exit status of a command that failed: missing or damaged database, unwritable path, I/O error.
inline constexpr int ExitFailure = 1;
// Exit status of a command given wrongly: unknown option, bad position, bad number.
inline constexpr int ExitUsage = 2;

// The command line asks for something that cannot be done as written; the message says what is
// wrong and how to write it.
class TUsageError : public std::runtime_error {
public:
    explicit TUsageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kvorlan::cli
