#pragma once
// A fixed set of worker threads that run one task at a time, all of them together, while the thread
// that started the task stays free to wait in short slices and do other work between them; and
// the one parallel loop of the program, over a range cut into chunks.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace kvorlan {

// The number of cores this process may run on (its CPU affinity, which a container or taskset may
// narrow below the machine's count), at least one.
int CoreCount();

// The number of workers for a request of `requested` (0 or less: one per core).
int WorkerCount(int requested);

// Starts a thread running `body`. The pool starts its workers through one, so that a test can
// make the n-th start fail as a process out of threads or memory does.
using TThreadStarter = std::function<std::thread(std::function<void()> body)>;

// A worker thread could not be started (a limit on processes or address space): the workers
// started before it have been stopped again. what() names the type only: the tools word the
// failure from its figures.
class TThreadStartError : public std::exception {
public:
    TThreadStartError(int started, int wanted, std::error_code reason)
        : started_(started), wanted_(wanted), reason_(reason) {}
    // The workers that had been started, and how many were wanted.
    int Started() const { return started_; }
    int Wanted() const { return wanted_; }
    // The system's reason (EAGAIN when a limit was reached).
    std::error_code Reason() const { return reason_; }
    const char* what() const noexcept override { return "kvorlan::TThreadStartError"; }

private:
    int started_, wanted_;
    std::error_code reason_;
};

// Worker threads that each run the current task once; the caller starts a task, then polls for
// its end.
class TWorkerPool {
public:
    // Starts `threads` workers (at least one) through `start` (std::thread when empty). When one
    // cannot be started, those already running are stopped and joined before TThreadStartError
    // (or the std::bad_alloc of the start) is raised, so a failed pool never leaves a thread
    // behind nor waits for one.
    explicit TWorkerPool(int threads, const TThreadStarter& start = {});
    // Waits for the running task, if any, and ends the workers.
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    int Size() const { return static_cast<int>(threads_.size()); }

    // Makes every worker call `task(worker)` once, worker = 0 .. Size() - 1; returns at once. The
    // previous task must have finished.
    void Start(std::function<void(int)> task);

    // Waits up to `timeout` for all workers to finish the task; true when they have. Rethrows the
    // first exception a worker raised.
    bool WaitFor(std::chrono::milliseconds timeout);

    // Waits until the task has finished, ignoring what it raised.
    void WaitQuietly();

    // Calls `body(first, last, worker)` for every chunk [first, last) of [0, count), `chunk` long
    // (the last one shorter), the workers taking the chunks in increasing order from a shared
    // counter; `worker` (0 .. Size() - 1) picks the caller's per-worker state. Meanwhile this
    // thread calls `poll(done)` every `interval` with the number of items in finished chunks,
    // and once more when all are done. An exception from a worker stops the others at their next
    // chunk and is rethrown here; one from `poll` (a cancelled build) stops the workers the same
    // way and propagates once they have left `body`.
    void ForEachChunk(std::int64_t count, std::int64_t chunk,
                      const std::function<void(std::int64_t, std::int64_t, int)>& body,
                      const std::function<void(std::int64_t)>& poll = {},
                      std::chrono::milliseconds interval = std::chrono::milliseconds(10));

private:
    void Run(int worker);
    // Ends the workers, which must be idle, and joins them.
    void Stop();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::function<void(int)> task_;
    std::exception_ptr error_;
    long generation_ = 0;
    int busy_ = 0;
    bool quit_ = false;
};

}  // namespace kvorlan
