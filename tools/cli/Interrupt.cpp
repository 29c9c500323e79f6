#include "Interrupt.h"

#include <atomic>
#include <csignal>

namespace kvorlan::cli {

namespace {

std::atomic<int> CaughtSignal{0};
std::atomic<bool> Saving{false};
struct sigaction OldInt {}, OldTerm {};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

extern "C" void OnSignal(int sig) {
    int expected = 0;
    if (CaughtSignal.compare_exchange_strong(expected, sig)) return;
    if (Saving.load()) return;
    // A second request while the table is being filled: stop now, as without the guard.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

TInterruptGuard::TInterruptGuard() {
    CaughtSignal = 0;
    Saving = false;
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

void TInterruptGuard::SetSaving(bool saving) { Saving = saving; }

const char* SignalName(int sig) {
    switch (sig) {
        case SIGINT: return "interrupt (SIGINT)";
        case SIGTERM: return "termination request (SIGTERM)";
        default: return "signal";
    }
}

}  // namespace kvorlan::cli
