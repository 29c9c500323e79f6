#pragma once
// Ctrl-C and termination requests during a build: the first one asks the build or the save to
// stop cleanly, a second one ends the program at once.

namespace kvorlan::cli {

// Catches SIGINT and SIGTERM for as long as it lives, and puts the previous handlers back after.
class TInterruptGuard {
public:
    TInterruptGuard();
    ~TInterruptGuard();
    TInterruptGuard(const TInterruptGuard&) = delete;
    TInterruptGuard& operator=(const TInterruptGuard&) = delete;

    // The first signal caught, or 0.
    static int Signal();
};

// The conventional exit status of a program stopped by signal `sig`: 128 + sig.
constexpr int ExitForSignal(int sig) { return 128 + sig; }

// "interrupt (SIGINT)", "termination request (SIGTERM)", or "signal" for any other.
const char* SignalName(int sig);

}  // namespace kvorlan::cli
