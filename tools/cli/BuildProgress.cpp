#include "BuildProgress.h"

#include <unistd.h>

#include <algorithm>

#include "base/Duration.h"
#include "Output.h"
#include "puzzle/PositionIndex.h"
#include "TerminalWidth.h"

namespace kvorlan::cli {

namespace {

// Characters of the bar between its brackets, at most and at least (a shorter bar says too little
// to be worth the room).
constexpr std::size_t BarCells = 30;
constexpr std::size_t MinBarCells = 10;

// The share of positions labelled before the remaining time is estimated.
constexpr double EstimateFrom = 0.02;

// Shortest interval between two redraws of the bar.
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

}  // namespace

TTerminalReports::TTerminalReports(std::ostream& err, bool terminal, std::function<bool()> cancelled)
    : err_(err), terminal_(terminal), cancelled_(std::move(cancelled)) {}

void TTerminalReports::OnBuildStart() {
    start_ = std::chrono::steady_clock::now();
    if (!terminal_) err_ << "building the distance table of " << GroupDigits(PositionCount) << " positions\n" << std::flush;
}

void TTerminalReports::OnBuildProgress(const TBuildStatus&) {
    if (terminal_) Draw(false);
}

void TTerminalReports::OnLevelDone(const TBuildStatus& status) {
    if (terminal_) {
        Draw(true);
    } else {
        err_ << "level " << status.Level << ": " << GroupDigits(static_cast<std::uint64_t>(status.LevelCount))
             << " new, " << FormatPercent(static_cast<double>(status.Labelled), static_cast<double>(status.Total))
             << " done, " << DurationText(status.Elapsed) << "\n"
             << std::flush;
    }
}

bool TTerminalReports::Cancelled() { return cancelled_ && cancelled_(); }

void TTerminalReports::Finish() {
    if (drawn_) err_ << "\n" << std::flush;
    drawn_ = false;
}

double TTerminalReports::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string TTerminalReports::Line(int level, std::int64_t labelled, double elapsed, int width) {
    const double share = std::clamp(static_cast<double>(labelled) / PositionCount, 0.0, 1.0);
    const std::string status = std::string("level ").append(std::to_string(level)).append("  ").append(FormatPercent(share, 1.0));
    // The times are durations, hours:minutes:seconds, as the window's caption gives them.
    const std::string timed = status + "  " + DurationText(elapsed) + " elapsed";
    // The remaining time assumes the rest goes at the average pace so far; the first levels are
    // too small to tell.
    const bool estimate = share >= EstimateFrom && share < 1.0;
    const std::string full = estimate ? timed + ", about " + DurationText(elapsed * (1.0 - share) / share) + " left" : timed;
    // A terminal wraps a line that reaches its last column, so the line stays one short of it.
    const auto room = static_cast<std::size_t>(std::max(width - 1, 0));
    const auto bar = [share, room](const std::string& text) -> std::string {
        const std::size_t overhead = text.size() + 3;  // the brackets and the blank after them
        const std::size_t cells = room > overhead ? std::min<std::size_t>(room - overhead, BarCells) : 0;
        if (cells < MinBarCells) return {};
        const auto done = static_cast<std::size_t>(share * static_cast<double>(cells));
        std::string line(1, '[');
        return line.append(done, '#').append(cells - done, '-').append("] ").append(text);
    };
    for (const std::string* text : {&full, &timed})
        if (std::string line = bar(*text); !line.empty()) return line;
    for (const std::string* text : {&timed, &status})
        if (text->size() <= room) return *text;
    return status.substr(0, room);
}

void TTerminalReports::Draw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && drawn_ && now - lastDraw_ < RedrawInterval) return;
    lastDraw_ = now;
    drawn_ = true;
    err_ << "\r" << Line(Status().Level, Status().Labelled, Status().Elapsed, TerminalWidth(STDERR_FILENO)) << "\033[K"
         << std::flush;
}

}  // namespace kvorlan::cli
