#pragma once
// A report receiver for the builder tests: records every call in order, and checks on each
// progress report that the call came from the thread that started the build.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "table/Builder.h"

namespace kvorlan::test {

// The progress caption the window words from `status`, written out here in the C locale from the
// numbers, so that the builder's tests compare the reports in the words a user sees: "Создание
// базы (" level "): " percent with two decimals "%   " elapsed time as hh:mm:ss.
inline std::string ProgressWords(const TBuildStatus& status) {
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(status.Labelled) / 94'143'280.0 * 100.0);
    const auto seconds = static_cast<long>(status.Elapsed);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02ld:%02ld:%02ld", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return "Создание базы (" + std::to_string(status.Level) + "): " + percent + "%   " + clock;
}

// One report as received.
struct TReport {
    enum EKind { Start, Progress, LevelDone } Kind;
    std::string Text;   // progress words, or the level of a level row
    std::string Count;  // the count of a level row
    TBoard Board;       // the build's board at a progress report
    TBuildStatus Status;  // the builder's numbers behind the report
};

// Records the reports of one build.
class TBuildRecorder : public TBuildReports {
public:
    // `board` is the board passed to the builder, copied at each progress report.
    explicit TBuildRecorder(const TBoard& board) : board_(board), thread_(std::this_thread::get_id()) {}

    void OnBuildStart() override { Add({TReport::Start, "", "", {}, {}}); }
    void OnBuildProgress(const TBuildStatus& status) override {
        Add({TReport::Progress, ProgressWords(status), "", board_, {}});
    }
    void OnLevelDone(const TBuildStatus& status) override {
        Add({TReport::LevelDone, std::to_string(status.Level), std::to_string(status.LevelCount), {}, {}});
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
        r.Status = Status();
        if (std::this_thread::get_id() != thread_) ++ForeignCalls;
        const bool progress = r.Kind == TReport::Progress;
        Reports.push_back(std::move(r));
        if (progress && OnProgress) OnProgress(*this);
    }

    const TBoard& board_;
    std::thread::id thread_;
};

// The reports a build makes after its start when its level rows are `rows` (level 1 first, the
// counts the window's table shows, such as KnownLevelRows), as (kind, text): after each level the
// row "level count", and before it a progress report each time the labelled count, which is the
// running sum of the rows, passes a multiple of 131,072 during that level, reading "Создание базы
// (level): percent%   " up to its elapsed time.
inline std::vector<std::pair<TReport::EKind, std::string>> ExpectedReports(const std::vector<std::int64_t>& rows) {
    std::vector<std::pair<TReport::EKind, std::string>> expected;
    std::int64_t labelled = 0;
    std::int64_t next = 131'072;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string level = std::to_string(k + 1);
        labelled += rows[k];
        for (; next <= labelled; next += 131'072) {
            char percent[16];
            std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(next) / 94'143'280.0 * 100.0);
            expected.emplace_back(TReport::Progress, "Создание базы (" + level + "): " + percent + "%   ");
        }
        expected.emplace_back(TReport::LevelDone, level + " " + std::to_string(rows[k]));
    }
    return expected;
}

// The part of a progress text before the elapsed time ("Создание базы (3): 0.14%   ").
inline std::string WithoutElapsed(const std::string& text) {
    const auto at = text.find("%   ");
    return at == std::string::npos ? text : text.substr(0, at + 4);
}

// The reports after the start as (kind, text), progress texts without their elapsed time and
// rows as "level count".
inline std::vector<std::pair<TReport::EKind, std::string>> ReportsAfterStart(const std::vector<TReport>& reports) {
    std::vector<std::pair<TReport::EKind, std::string>> got;
    for (std::size_t k = 1; k < reports.size(); ++k) {
        const auto& r = reports[k];
        got.emplace_back(r.Kind, r.Kind == TReport::Progress ? WithoutElapsed(r.Text) : r.Text + " " + r.Count);
    }
    return got;
}

}  // namespace kvorlan::test
