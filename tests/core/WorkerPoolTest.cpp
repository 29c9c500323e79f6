// The parallel chunk loop: every item once, the progress it reports, and how it stops on failure.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ErrorText.h"
#include "base/WorkerPool.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The vector of hits gets Count entries, and the chunk body indexes it with every item it is
// handed.
struct TCoverCase {
    int Threads;
    std::int64_t Count;
    std::int64_t Chunk;
};

}  // namespace

TEST(WorkerPool, ChunksCoverEveryItemOnceAndReportTheFinishedCount) {
    // Uneven and edge splits: 10 items by 3 give the chunks 0-3, 3-6, 6-9 and a short 9-10; 64 by
    // 64 and 5 by 100 fit in one chunk; 0 items give none; 100,000 by 1 makes eight workers
    // compete for single items.
    const TCoverCase cases[] = {{1, 10, 3}, {3, 1000, 7}, {4, 64, 64}, {2, 5, 100}, {3, 0, 4}, {8, 100'000, 1}};
    for (const TCoverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Threads << " workers, " << c.Count << " items by " << c.Chunk);
        TWorkerPool pool(c.Threads);
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(c.Count));
        // Several workers may set these flags at once, so they are atomic; nothing sets them back
        // to false within a case.
        std::atomic<bool> badChunk{false};
        std::atomic<bool> badWorker{false};
        // Starting at -1 makes the empty case count too: the final check wants 0 there, so the
        // poll must be called even when there is nothing to do.
        std::int64_t lastPoll = -1;
        bool pollWentBack = false;
        pool.ForEachChunk(
            c.Count, c.Chunk,
            [&](std::int64_t first, std::int64_t last, int worker) {
                // A chunk starts at a multiple of Chunk, is not empty, is no longer than Chunk and
                // ends within Count. Only a last chunk cut off by Count can be shorter, as 9-10 is
                // above.
                if (first % c.Chunk != 0 || last - first > c.Chunk || last > c.Count || last <= first) badChunk = true;
                if (worker < 0 || worker >= pool.Size()) badWorker = true;
                for (std::int64_t i = first; i < last; ++i) ++hits[static_cast<std::size_t>(i)];
            },
            [&](std::int64_t done) {
                // The finished count may repeat between two polls but must not fall.
                if (done < lastPoll) pollWentBack = true;
                lastPoll = done;
            },
            std::chrono::milliseconds(1));
        EXPECT_FALSE(badChunk);
        EXPECT_FALSE(badWorker);
        EXPECT_FALSE(pollWentBack);
        EXPECT_EQ(lastPoll, c.Count);
        std::int64_t wrong = 0;
        // A missed item leaves 0 and a repeated one 2 or more; both differ from 1 and add one to
        // the total.
        for (const auto& h : hits) wrong += h.load() != 1;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(WorkerPool, WorkerExceptionStopsTheLoopAndReachesTheCaller) {
    TWorkerPool pool(4);
    std::atomic<std::int64_t> chunks{0};
    // Chunk 0 throws, while each other chunk sleeps 100 microseconds. Running the whole million
    // would take four workers about 25 seconds, so a loop that stops on the failure ends with a
    // count far below the total.
    const auto failing = [&](std::int64_t first, std::int64_t, int) {
        // Counted before the throw, so the failing chunk is in the total as well.
        ++chunks;
        if (first == 0) throw std::runtime_error("chunk 0 failed");
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    };
    EXPECT_THROW(pool.ForEachChunk(1'000'000, 1, failing), std::runtime_error);
    EXPECT_LT(chunks.load(), 1'000'000) << "the other workers went on after the failure";

    // The pool is ready for the next loop.
    std::atomic<std::int64_t> items{0};
    // Twelve chunks of 8 and a last one of 4 add up to 100; an exception or stop flag left over
    // from the failed loop would show here.
    pool.ForEachChunk(100, 8, [&](std::int64_t first, std::int64_t last, int) { items += last - first; });
    EXPECT_EQ(items.load(), 100);
}

TEST(WorkerPool, PollExceptionWaitsForTheWorkersBeforeItPropagates) {
    TWorkerPool pool(3);
    // Raised on entry to the body and lowered on leaving it, so it gives the number of workers
    // inside a chunk at that moment.
    std::atomic<int> inside{0};
    std::atomic<std::int64_t> chunks{0};
    // -1 stands for a handler that was not reached, which the check for 0 below then reports.
    int insideAtCatch = -1;
    try {
        pool.ForEachChunk(
            1'000'000, 1,
            [&](std::int64_t, std::int64_t, int) {
                ++inside;
                ++chunks;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                --inside;
            },
            [](std::int64_t done) {
                // Throwing only once a chunk has finished means the workers are already busy, so
                // there is something to wait for.
                if (done > 0) throw std::runtime_error("cancelled");
            },
            std::chrono::milliseconds(1));
        ADD_FAILURE() << "the exception from the poll was lost";
    } catch (const std::runtime_error&) {
        // Read as soon as the loop has been left. A worker still in its chunk would show as 1 or
        // more, and would be using the caller's lambda after the call ended.
        insideAtCatch = inside.load();
    }
    EXPECT_EQ(insideAtCatch, 0);
    EXPECT_LT(chunks.load(), 1'000'000);
}

// A pool whose n-th worker cannot start, as pthread_create fails at a process or memory limit,
// raises at once with the worker it stopped at; every worker started before it has ended, so
// nothing waits for ever and no running thread is destroyed. Each case runs in a child: a pool
// that hangs times out there, one that aborts ends by SIGABRT.
TEST(WorkerPool, AWorkerThatCannotStartEndsThoseStartedAndIsReported) {
    // Taken from the C library, since the wording for EAGAIN is the library's own.
    const std::string again = std::strerror(EAGAIN);
    // The failing start makes no thread, so the workers to be ended number FailAt - 1: start 5 of
    // 8 leaves 4. The memory case has no started figure, because std::bad_alloc carries no count.
    const struct {
        int Threads;
        int FailAt;  // the start that fails, counted from 1
        bool OutOfMemory;
        std::string Says;
    } cases[] = {
        {8, 1, false, "cannot start worker thread 1 of 8: " + again + "|started 0|ended 0"},
        {8, 5, false, "cannot start worker thread 5 of 8: " + again + "|started 4|ended 4"},
        {3, 3, false, "cannot start worker thread 3 of 3: " + again + "|started 2|ended 2"},
        {6, 4, true, "out of memory|ended 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.FailAt << " of " << c.Threads);
        const TChildResult r = RunInChild([&]() -> std::string {
            std::atomic<int> ended{0};
            int starts = 0;
            const TThreadStarter start = [&](std::function<void()> body) {
                // Fails before any thread is made for this start.
                if (++starts == c.FailAt) {
                    if (c.OutOfMemory) throw std::bad_alloc();
                    throw std::system_error(EAGAIN, std::generic_category(), "pthread_create");
                }
                // The count goes up only after the worker's body has returned, so it tells a
                // worker that was released from one still waiting for work.
                return std::thread([body = std::move(body), &ended] {
                    body();
                    ++ended;
                });
            };
            try {
                TWorkerPool pool(c.Threads, start);
                // No case expects this text, so a constructor that does not throw fails the
                // comparison.
                return "started";
            } catch (const TThreadStartError& e) {
                // By now the constructor has unwound; the ended figure is sure to match only if it
                // waited for its threads first.
                return cli::ThreadStartText(e) + "|started " + std::to_string(e.Started()) + "|ended " +
                       std::to_string(ended.load());
            } catch (const std::bad_alloc&) {
                return "out of memory|ended " + std::to_string(ended.load());
            }
        });
        EXPECT_FALSE(r.TimedOut()) << "the pool hung";
        EXPECT_EQ(r.Signal, 0) << r.Err;
        EXPECT_EQ(r.Text, c.Says);
    }
}

// The pool starts its workers through the starter it is given, once each.
TEST(WorkerPool, WorkersStartThroughTheGivenStarter) {
    int starts = 0;
    TWorkerPool pool(5, [&](std::function<void()> body) {
        ++starts;
        return std::thread(std::move(body));
    });
    EXPECT_EQ(starts, 5);
    std::atomic<int> ran{0};
    // Five chunks of one item show that threads made by this starter do serve the loop; which
    // worker takes which chunk is left open.
    pool.ForEachChunk(5, 1, [&](std::int64_t, std::int64_t, int) { ++ran; });
    EXPECT_EQ(ran.load(), 5);
}
