#include "Interrupt.h"

#include <atomic>
#include <csignal>

namespace kvorlan::cli {

namespace {

std::atomic<int> CaughtSignal{0};
struct sigaction OldInt {}, OldTerm {};

static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

extern "C" void OnSignal(int sig) {
    int expected = 0;
    if (CaughtSignal.compare_exchange_strong(expected, sig)) return;
    // A second request: stop now, as without the guard. A save cut short here leaves its
    // temporary file, which the next build removes; the database itself is only ever renamed.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

TInterruptGuard::TInterruptGuard() {
    CaughtSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, &OldInt);
    sigaction(SIGTERM, &sa, &OldTerm);
}

TInterruptGuard::~TInterruptGuard() {
    sigaction(SIGINT, &OldInt, nullptr);
    sigaction(SIGTERM, &OldTerm, nullptr);
}

int TInterruptGuard::Signal() { return CaughtSignal.load(); }

const char* SignalName(int sig) {
    switch (sig) {
        case SIGINT: return "interrupt (SIGINT)";
        case SIGTERM: return "termination request (SIGTERM)";
        default: return "signal";
    }
}

}  // namespace kvorlan::cli
