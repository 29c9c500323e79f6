/*
 * Runs one task at a time on a fixed set of threads that share their state under one mutex. Start
 * stores the task and advances a generation number; a thread in Run sleeps until that number
 * differs from the last it saw, runs the task and counts itself out, the last one waking whoever
 * waits. ForEachChunk builds a parallel loop on Start and WaitFor. A task must be waited for
 * before the next Start, which overwrites the task, the error and the count.
 */
#include "base/WorkerPool.h"

#include <algorithm>
#include <string>

#include <sched.h>

namespace kvorlan {

int CoreCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails when the kernel's mask is larger than cpu_set_t; hardware_concurrency may
    // then answer 0, hence the floor of one.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int WorkerCount(int requested) { return requested > 0 ? requested : CoreCount(); }

TWorkerPool::TWorkerPool(int threads, const TThreadStarter& start) {
    const int n = std::max(1, threads);
    // With the room reserved, push_back cannot throw while it holds a running thread, whose
    // destruction unjoined would terminate the program.
    threads_.reserve(static_cast<std::size_t>(n));
    try {
        for (int w = 0; w < n; ++w) {
            std::function<void()> body = [this, w] { Run(w); };
            threads_.push_back(start ? start(std::move(body)) : std::thread(std::move(body)));
        }
    } catch (...) {
        // No destructor runs for a pool whose constructor fails: the workers started so far are
        // ended here, before the members they wait on are destroyed.
        const int started = Size();
        Stop();
        try {
            throw;
        } catch (const std::system_error& e) {
            throw TThreadStartError(started, n, e.code());
        }
    }
}

// The wait comes first because Run looks at quit_ before the generation: a worker not yet awake
// would otherwise leave without running the task.
TWorkerPool::~TWorkerPool() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
    }
    Stop();
}

void TWorkerPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void TWorkerPool::Start(std::function<void(int)> task) {
    {
        std::lock_guard lock(mutex_);
        task_ = std::move(task);
        error_ = nullptr;
        busy_ = Size();
        ++generation_;
    }
    wake_.notify_all();
}

bool TWorkerPool::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!done_.wait_for(lock, timeout, [this] { return busy_ == 0; })) return false;
    if (error_) {
        std::exception_ptr e = error_;
        error_ = nullptr;
        std::rethrow_exception(e);
    }
    return true;
}

void TWorkerPool::WaitQuietly() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    error_ = nullptr;
}

void TWorkerPool::ForEachChunk(std::int64_t count, std::int64_t chunk,
                               const std::function<void(std::int64_t, std::int64_t, int)>& body,
                               const std::function<void(std::int64_t)>& poll, std::chrono::milliseconds interval) {
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    Start([&](int worker) {
        try {
            while (!stop.load(std::memory_order_relaxed)) {
                // Each claim is a distinct range: with count 10 and chunk 4 the claims start at 0,
                // 4 and 8, the last cut to [8, 10), and a claim of 12 ends its worker. `chunk`
                // must be positive, or the counter never advances.
                const std::int64_t first = next.fetch_add(chunk, std::memory_order_relaxed);
                if (first >= count) return;
                const std::int64_t last = std::min(first + chunk, count);
                body(first, last, worker);
                done.fetch_add(last - first, std::memory_order_relaxed);
            }
        } catch (...) {
            stop = true;
            throw;
        }
    });
    // The task refers to this frame: it must not be left while a worker may still run it.
    try {
        for (;;) {
            const bool finished = WaitFor(interval);
            if (poll) poll(done.load(std::memory_order_relaxed));
            if (finished) return;
        }
    } catch (...) {
        // Either poll threw, or WaitFor rethrew a worker's error after all had finished, and
        // WaitQuietly then returns at once.
        stop = true;
        WaitQuietly();
        throw;
    }
}

void TWorkerPool::Run(int worker) {
    long seen = 0;
    for (;;) {
        std::function<void(int)>* task = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            // A pointer is enough, since task_ is not replaced until busy_ is back to zero.
            task = &task_;
        }
        std::exception_ptr error;
        try {
            (*task)(worker);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            if (error && !error_) error_ = error;
            if (--busy_ == 0) done_.notify_all();
        }
    }
}

}  // namespace kvorlan
