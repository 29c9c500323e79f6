#include "BuildThread.h"

#include <utility>

namespace kvorlan {

// The builder's side: each report is copied into a call queued on the context's thread, so that
// nothing of the builder's is read there after the report returns.
class TBuildThread::TQueuedReports final : public TBuildReports {
public:
    TQueuedReports(TBuildThread& owner, const TBoard& board) : owner_(owner), board_(board) {}

    TBoard& Board() { return board_; }

    void OnBuildStart() override {
        Post([](TBuildListener& listener) { listener.OnBuildStart(); });
    }
    void OnBuildProgress(const TBuildStatus& status) override {
        Post([status, position = board_](TBuildListener& listener) { listener.OnBuildProgress(status, position); });
    }
    void OnLevelDone(const TBuildStatus& status) override {
        Post([status](TBuildListener& listener) { listener.OnLevelDone(status); });
    }
    bool Cancelled() override { return owner_.cancelled_.load(); }

    // Queues `call` for the listener; calls queued on one thread to one object run in order.
    template <class TCall>
    void Post(TCall call) {
        TBuildListener* listener = &owner_.listener_;
        QMetaObject::invokeMethod(
            owner_.context_, [listener, call = std::move(call)] { call(*listener); }, Qt::QueuedConnection);
    }

private:
    TBuildThread& owner_;
    TBoard board_;  // the builder's work board, this thread's alone
};

TBuildThread::TBuildThread(QObject& context, TBuildListener& listener) : context_(&context), listener_(listener) {}

TBuildThread::~TBuildThread() {
    Cancel();
    Join();
}

void TBuildThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void TBuildThread::Start(TBuildRoutine routine, std::filesystem::path dir, const TBoard& board) {
    Join();
    cancelled_.store(false);
    running_ = true;
    thread_ = std::thread([this, routine = std::move(routine), dir = std::move(dir), board] {
        TQueuedReports reports(*this, board);
        std::exception_ptr error;
        try {
            routine(dir, reports.Board(), reports);
        } catch (...) {
            error = std::current_exception();
        }
        // The end comes after every report, on the same queue.
        reports.Post([this, error, position = reports.Board()](TBuildListener& listener) {
            Join();
            running_ = false;
            listener.OnBuildEnd(error, position);
        });
    });
}

}  // namespace kvorlan
