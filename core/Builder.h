#pragma once
// The database builder: the breadth-first distance of every position from the goal corner,
// computed level by level on all cores and saved as the database file.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Board.h"
#include "Store.h"

namespace kvorlan {

// How the builder talks to whoever shows its progress. Every call is made on the thread that
// called BuildBase, never from a worker.
class TBuildReports {
public:
    virtual ~TBuildReports() = default;
    // Once, before the table is created.
    virtual void OnBuildStart() = 0;
    // Each time the count of labelled positions reaches a multiple of 131,072, in increasing
    // order; `text` is ProgressText for that count and the level at which it was reached
    // (UTF-8). The board passed to BuildBase holds a position of that level's frontier.
    virtual void OnBuildProgress(const std::string& text) = 0;
    // After each level, and once more after the final level that labels nothing (count "0");
    // both values as decimal texts.
    virtual void OnLevelDone(const std::string& level, const std::string& count) = 0;
    // Polled between reports; returning true stops the build, which then writes nothing.
    virtual bool Cancelled() { return false; }
};

// Raised by BuildTable and BuildBase when TBuildReports::Cancelled returned true.
class TBuildCancelled : public std::runtime_error {
public:
    TBuildCancelled() : std::runtime_error("the build was cancelled") {}
};

// Settings of a build.
struct TBuildOptions {
    int Threads = 0;  // worker threads; 0 means one per core
    // Stops after this many levels when above 0, leaving the positions beyond at 99 and making no
    // report for the final empty level; for comparisons on the first levels.
    int LevelLimit = 0;
};

// What a finished build found.
struct TBuildSummary {
    std::vector<std::int64_t> LevelCounts;  // positions first reached at each level, level 0 first
    std::int32_t LastIndex = -1;            // the highest index on the farthest level
};

// The interval of labelled positions between two progress reports.
inline constexpr std::int32_t ProgressInterval = 131'072;

// "Создание базы (" level "): " percent "%   " elapsed: the percent with two decimals and the
// locale's decimal separator, the elapsed time formatted as a time of day.
std::string ProgressText(int level, std::int64_t labelled, double elapsedSeconds);

// Fills `table` with the level of every position (99 where never reached), reporting to
// `reports`; `board` is left holding the position with the highest index on the farthest level.
TBuildSummary BuildTable(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options = {});

}  // namespace kvorlan
