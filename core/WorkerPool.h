#pragma once
// A fixed set of worker threads that run one task at a time, all of them together, while the thread
// that started the task stays free to wait in short slices and do other work between them.

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kvorlan {

// The number of cores this process may run on (its CPU affinity, which a container or taskset may
// narrow below the machine's count), at least one.
int CoreCount();

// The number of workers for a request of `requested` (0 or less: one per core).
int WorkerCount(int requested);

// Worker threads that each run the current task once; the caller starts a task, then polls for
// its end.
class TWorkerPool {
public:
    // Starts `threads` workers (at least one).
    explicit TWorkerPool(int threads);
    // Waits for the running task, if any, and ends the workers.
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // The number of workers.
    int Size() const { return static_cast<int>(threads_.size()); }

    // Makes every worker call `task(worker)` once, worker = 0 .. Size() - 1; returns at once. The
    // previous task must have finished.
    void Start(std::function<void(int)> task);

    // Waits up to `timeout` for all workers to finish the task; true when they have. Rethrows the
    // first exception a worker raised.
    bool WaitFor(std::chrono::milliseconds timeout);

    // Waits until the task has finished, ignoring what it raised.
    void WaitQuietly();

private:
    void Run(int worker);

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
