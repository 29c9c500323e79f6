// Ctrl-C and termination requests during the save of a build: the first stops the save, which
// removes its temporary file and leaves the old database; a second ends the program at once.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "Interrupt.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The size of the save's temporary file in `dir`, or -1 while there is none.
std::intmax_t TemporarySize(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (IsTemporaryName(e.path().filename().string(), BaseFileName))
            return static_cast<std::intmax_t>(e.file_size(ec));
    return -1;
}

}  // namespace

// A watcher sends the signal once it sees the save's temporary file on disk with data in it; the
// save, asking the guard between its blocks, stops, and only the old database is left.
TEST(Interrupt, SignalDuringTheSaveStopsItAndKeepsTheOldFile) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        TScratchDir dir;
        const auto path = dir / BaseFileName;
        std::ofstream(path) << "old database";
        auto table = std::make_unique<TBuf>();
        TSaveTarget target(path);
        TInterruptGuard guard;

        std::atomic<bool> sent{false};
        std::thread watcher([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (TemporarySize(dir.Path()) <= 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ::kill(::getpid(), sig);
            sent = true;
        });
        int asked = 0;
        const bool saved = target.Save(*table, [&] {
            // From the second block on the file has data; wait for the watcher to have seen it.
            if (++asked >= 2)
                while (!sent || TInterruptGuard::Signal() == 0) std::this_thread::yield();
            return TInterruptGuard::Signal() != 0;
        });
        watcher.join();
        EXPECT_FALSE(saved);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(TInterruptGuard::Signal(), sig);
        EXPECT_EQ(ExitForSignal(sig), sig == SIGINT ? 130 : 143);
        EXPECT_EQ(ReadFile(path), "old database");
        EXPECT_EQ(TemporarySize(dir.Path()), -1) << "the temporary file was left behind";
    }
}

// A second request, during the save as at any other time, ends the program by that signal.
TEST(InterruptDeathTest, SecondSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int sig : {SIGINT, SIGTERM}) {
        EXPECT_EXIT(
            {
                TScratchDir dir;
                TSaveTarget target(dir / BaseFileName);
                TInterruptGuard guard;
                auto table = std::make_unique<TBuf>();
                target.Save(*table, [&] {
                    ::raise(sig);
                    ::raise(sig);
                    return false;
                });
                std::_Exit(0);
            },
            ::testing::KilledBySignal(sig), "");
    }
}
