#pragma once
// Running a piece of a test in a forked child, so that a hang ends in a timeout and a crash in a
// report instead of taking the test program down with it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kvorlan::test {

// How a child run ended.
struct TChildResult {
    int Signal = 0;    // the signal that ended the child (SIGALRM: it timed out), or 0
    int Status = 0;    // its exit status when no signal ended it: 0 once the body has returned
    std::string Text;  // what the body returned, or "exception: " and its message
    std::string Err;   // what it wrote on standard error (a few lines at most)

    bool TimedOut() const;
};

// Runs `body` in a child process that is killed after `seconds`; the text it returns comes back
// through a pipe, and so does its standard error.
TChildResult RunInChild(const std::function<std::string()>& body, unsigned seconds = 10);

// What the Text of RunOnSmallFileSystem starts with when the file system could not be made.
inline constexpr const char* NoSmallFileSystem = "no small file system: ";

// Runs `body` like RunInChild, in a mount namespace of the child's own in which the existing
// directory `dir` is a fresh tmpfs of `bytes` (rounded up to whole pages); the mount goes with the
// child. Making it needs the right to mount (root); without it the body is not run and Text is
// NoSmallFileSystem and the reason.
TChildResult RunOnSmallFileSystem(const std::filesystem::path& dir, std::uint64_t bytes,
                                  const std::function<std::string()>& body, unsigned seconds = 30);

}  // namespace kvorlan::test
