#pragma once
// A report receiver for the builder tests: records every call in order, and checks on each
// progress report that the call came from the thread that started the build.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Builder.h"

namespace kvorlan::test {

// One report as received.
struct TReport {
    enum EKind { Start, Progress, LevelDone } Kind;
    std::string Text;   // progress text, or the level of a level row
    std::string Count;  // the count of a level row
    TBoard Board;       // the build's board at a progress report
};

// Records the reports of one build.
class TBuildRecorder : public TBuildReports {
public:
    // `board` is the board passed to the builder, copied at each progress report.
    explicit TBuildRecorder(const TBoard& board) : board_(board), thread_(std::this_thread::get_id()) {}

    void OnBuildStart() override { Add({TReport::Start, "", "", {}}); }
    void OnBuildProgress(const std::string& text) override { Add({TReport::Progress, text, "", board_}); }
    void OnLevelDone(const std::string& level, const std::string& count) override {
        Add({TReport::LevelDone, level, count, {}});
    }
    bool Cancelled() override {
        if (std::this_thread::get_id() != thread_) ++ForeignCalls;
        return CancelWhen && CancelWhen(*this);
    }

    std::vector<TReport> Reports;
    int ForeignCalls = 0;  // calls made from another thread than the caller's
    // When set, Cancelled() returns what it says.
    std::function<bool(const TBuildRecorder&)> CancelWhen;
    // When set, called inside every progress report (after recording it).
    std::function<void(const TBuildRecorder&)> OnProgress;

    // The number of progress reports received so far.
    int ProgressCount() const {
        int n = 0;
        for (const auto& r : Reports) n += r.Kind == TReport::Progress ? 1 : 0;
        return n;
    }

private:
    void Add(TReport r) {
        if (std::this_thread::get_id() != thread_) ++ForeignCalls;
        const bool progress = r.Kind == TReport::Progress;
        Reports.push_back(std::move(r));
        if (progress && OnProgress) OnProgress(*this);
    }

    const TBoard& board_;
    std::thread::id thread_;
};

// The part of a progress text before the elapsed time ("Создание базы (3): 0.14%   ").
inline std::string WithoutElapsed(const std::string& text) {
    const auto at = text.find("%   ");
    return at == std::string::npos ? text : text.substr(0, at + 4);
}

}  // namespace kvorlan::test
