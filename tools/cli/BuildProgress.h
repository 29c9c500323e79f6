#pragma once
// The build's progress on standard error: a bar redrawn in place on a terminal, one line per level
// when the output goes to a file or a pipe.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "table/Builder.h"

namespace kvorlan::cli {

// Shows the builder's reports on `err` and passes cancellation requests to it.
class TTerminalReports final : public TBuildReports {
public:
    // `terminal`: `err` is a terminal, so the bar is redrawn in place; `cancelled` is asked
    // whenever the builder polls.
    TTerminalReports(std::ostream& err, bool terminal, std::function<bool()> cancelled);

    void OnBuildStart() override;
    void OnBuildProgress(const TBuildStatus& status) override;
    void OnLevelDone(const TBuildStatus& status) override;
    bool Cancelled() override;

    // Ends the bar's line, if one is drawn.
    void Finish();

    // Seconds since OnBuildStart.
    double Elapsed() const;

    // The progress bar for `level` with `labelled` positions done after `elapsed` seconds, in
    // fewer than `width` columns: "[####----] level 12  25.06%  1.2 s elapsed, about 3.4 s left";
    // narrower, the bar shrinks, then the estimate goes, then the bar, then the elapsed time.
    static std::string Line(int level, std::int64_t labelled, double elapsed, int width);

private:
    // Redraws the bar for the builder's status, unless it was drawn moments ago and `force` is
    // not set.
    void Draw(bool force);

    std::ostream& err_;
    bool terminal_;
    std::function<bool()> cancelled_;
    std::chrono::steady_clock::time_point start_{};
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

}  // namespace kvorlan::cli
