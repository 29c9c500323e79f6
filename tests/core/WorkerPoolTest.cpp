// The parallel chunk loop: every item once, the progress it reports, and how it stops on failure.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "WorkerPool.h"

using namespace kvorlan;

namespace {

struct TCoverCase {
    int Threads;
    std::int64_t Count;
    std::int64_t Chunk;
};

}  // namespace

TEST(WorkerPool, ChunksCoverEveryItemOnceAndReportTheFinishedCount) {
    const TCoverCase cases[] = {{1, 10, 3}, {3, 1000, 7}, {4, 64, 64}, {2, 5, 100}, {3, 0, 4}, {8, 100'000, 1}};
    for (const TCoverCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Threads << " workers, " << c.Count << " items by " << c.Chunk);
        TWorkerPool pool(c.Threads);
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(c.Count));
        std::atomic<bool> badChunk{false};
        std::atomic<bool> badWorker{false};
        std::int64_t lastPoll = -1;
        bool pollWentBack = false;
        pool.ForEachChunk(
            c.Count, c.Chunk,
            [&](std::int64_t first, std::int64_t last, int worker) {
                if (first % c.Chunk != 0 || last - first > c.Chunk || last > c.Count || last <= first) badChunk = true;
                if (worker < 0 || worker >= pool.Size()) badWorker = true;
                for (std::int64_t i = first; i < last; ++i) ++hits[static_cast<std::size_t>(i)];
            },
            [&](std::int64_t done) {
                if (done < lastPoll) pollWentBack = true;
                lastPoll = done;
            },
            std::chrono::milliseconds(1));
        EXPECT_FALSE(badChunk);
        EXPECT_FALSE(badWorker);
        EXPECT_FALSE(pollWentBack);
        EXPECT_EQ(lastPoll, c.Count);
        std::int64_t wrong = 0;
        for (const auto& h : hits) wrong += h.load() != 1;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(WorkerPool, WorkerExceptionStopsTheLoopAndReachesTheCaller) {
    TWorkerPool pool(4);
    std::atomic<std::int64_t> chunks{0};
    const auto failing = [&](std::int64_t first, std::int64_t, int) {
        ++chunks;
        if (first == 0) throw std::runtime_error("chunk 0 failed");
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    };
    EXPECT_THROW(pool.ForEachChunk(1'000'000, 1, failing), std::runtime_error);
    EXPECT_LT(chunks.load(), 1'000'000) << "the other workers went on after the failure";

    // The pool is ready for the next loop.
    std::atomic<std::int64_t> items{0};
    pool.ForEachChunk(100, 8, [&](std::int64_t first, std::int64_t last, int) { items += last - first; });
    EXPECT_EQ(items.load(), 100);
}

TEST(WorkerPool, PollExceptionWaitsForTheWorkersBeforeItPropagates) {
    TWorkerPool pool(3);
    std::atomic<int> inside{0};
    std::atomic<std::int64_t> chunks{0};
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
                if (done > 0) throw std::runtime_error("cancelled");
            },
            std::chrono::milliseconds(1));
        ADD_FAILURE() << "the exception from the poll was lost";
    } catch (const std::runtime_error&) {
        insideAtCatch = inside.load();
    }
    EXPECT_EQ(insideAtCatch, 0);
    EXPECT_LT(chunks.load(), 1'000'000);
}
