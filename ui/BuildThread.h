#pragma once
// The database build on a thread of its own. The builder's reports reach the window on the
// window's thread, in the order the builder made them, as queued calls carrying values: the
// counts, the progress figures and the builder's current position. The window's own board is
// never the builder's work board, and the window keeps handling its events while the build runs.

#include <QObject>
#include <atomic>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include "puzzle/Board.h"
#include "BuildRoutine.h"
#include "table/Builder.h"

namespace kvorlan {

// What the window hears of a build, every call on the window's thread.
class TBuildListener {
public:
    virtual ~TBuildListener() = default;
    // Once, before the table is created.
    virtual void OnBuildStart() = 0;
    // At each progress report, with the figures and the position the builder was expanding.
    virtual void OnBuildProgress(const TBuildStatus& status, const TBoard& position) = 0;
    // After each level, with its count.
    virtual void OnLevelDone(const TBuildStatus& status) = 0;
    // Once, after every report: `error` is what the build raised (TBuildCancelled after a cancel),
    // null when it saved its file; `position` is the last one the builder expanded.
    virtual void OnBuildEnd(std::exception_ptr error, const TBoard& position) = 0;
};

class TBuildThread {
public:
    // Reports to `listener` through the event queue of `context`'s thread; both outlive the thread.
    TBuildThread(QObject& context, TBuildListener& listener);
    // Cancels a build still running and waits for it to stop; the reports it still had queued are
    // dropped with the context.
    ~TBuildThread();
    TBuildThread(const TBuildThread&) = delete;
    TBuildThread& operator=(const TBuildThread&) = delete;

    // Starts `routine` for the folder `dir` on a work board of its own that starts as `board`.
    // Only while no build runs.
    void Start(TBuildRoutine routine, std::filesystem::path dir, const TBoard& board);
    // Asks the running build to stop: the builder sees it at its next chunk, well within a second,
    // and saves nothing.
    void Cancel() { cancelled_.store(true); }
    // True from Start until OnBuildEnd has been called.
    bool Running() const { return running_; }

private:
    class TQueuedReports;

    // Joins a thread whose build has ended.
    void Join();

    QObject* context_;  // outlives the thread: the destructor joins it first
    TBuildListener& listener_;
    std::atomic<bool> cancelled_{false};
    bool running_ = false;
    std::thread thread_;
};

}  // namespace kvorlan
