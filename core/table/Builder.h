#pragma once
// The database builder: the breadth-first distance of every position from the goal corner,
// computed level by level on all cores and saved as the database file.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "table/Store.h"

namespace kvorlan {

// The numbers behind a build report, so that whoever shows the progress its own way reads them
// instead of parsing the report's texts.
struct TBuildStatus {
    int Level = 0;                // the level being labelled, or at OnLevelDone the level just closed
    std::int64_t Labelled = 0;    // positions labelled so far, the goal included; at a progress
                                  // report the multiple of ProgressInterval it was made for
    std::int64_t LevelCount = 0;  // at OnLevelDone the positions first reached at the level, else 0
    std::int64_t Total = 0;       // positions in all
    double Elapsed = 0;           // seconds since the build started
};

// How the builder talks to whoever shows its progress: numbers only, which the window words as its
// caption and its table and the terminal tool as its bar. Every call is made on the thread that
// called BuildBase, never from a worker. The builder makes its reports through the Send functions,
// which keep Status in step with the report being made.
class TBuildReports {
public:
    virtual ~TBuildReports() = default;
    // Once, before the table is created.
    virtual void OnBuildStart() = 0;
    // Each time the count of labelled positions reaches a multiple of ProgressInterval, in
    // increasing order, with that count and the level at which it was reached. The board passed
    // to BuildBase holds a position of that level's frontier.
    virtual void OnBuildProgress(const TBuildStatus& status) = 0;
    // After each level, with its count, and once more after the final level that labels nothing
    // (count 0).
    virtual void OnLevelDone(const TBuildStatus& status) = 0;
    // Polled between reports; returning true stops the build, which then writes nothing.
    virtual bool Cancelled() { return false; }

    // The status of the report being made; during OnBuildStart all zero but Total.
    const TBuildStatus& Status() const { return status_; }

    void SendStart();
    void SendProgress(const TBuildStatus& status);
    void SendLevelDone(const TBuildStatus& status);

private:
    TBuildStatus status_;
};

// Raised by BuildTable and BuildBase when TBuildReports::Cancelled returned true.
class TBuildCancelled : public std::runtime_error {
public:
    TBuildCancelled() : std::runtime_error("kvorlan::TBuildCancelled") {}
};

// Reports that go nowhere: for a build whose table alone is wanted.
class TNoReports final : public TBuildReports {
public:
    void OnBuildStart() override {}
    void OnBuildProgress(const TBuildStatus&) override {}
    void OnLevelDone(const TBuildStatus&) override {}
};

// The compiled forms of the build's inner loops: the baseline the whole program is compiled for
// (plain x86-64 unless KVORLAN_ARCH raises it), and one for x86-64-v3 processors (2013 on). Both
// give the same table; Automatic takes the newer one where the processor has it.
enum class TLoopCode { Automatic, Baseline, X86_64_V3 };

// Whether this processor, and this program as compiled, runs the loops of `code`.
bool LoopCodeRuns(TLoopCode code);

// Settings of a build.
struct TBuildOptions {
    int Threads = 0;  // worker threads; 0 means one per core
    // Stops after this many levels when above 0, leaving the positions beyond at 99 and making no
    // report for the final empty level; for comparisons on the first levels.
    int LevelLimit = 0;
    // When above 0, the levels from this one on search from the unlabelled positions towards the
    // frontier (pull) and the levels before it from the frontier outwards (push), whatever their
    // sizes; 0 leaves the choice to the builder, which pulls once the unlabelled positions are
    // few beside the frontier. Either way gives the same table, so the tests build both.
    int PullFrom = 0;
    // The inner loops to run; a request the processor cannot run raises std::invalid_argument.
    TLoopCode Code = TLoopCode::Automatic;
};

// Where the time of one level went, for the build benchmark.
struct TLevelTiming {
    bool Pull = false;          // searched from the unlabelled positions towards the frontier
    double SearchSeconds = 0;   // the level's search
    double CloseSeconds = 0;    // writing the level into the table and preparing the next
};

// What a finished build found.
struct TBuildSummary {
    std::vector<std::int64_t> LevelCounts;  // positions first reached at each level, level 0 first
    std::int32_t LastIndex = -1;            // the highest index on the farthest level
    double ClearSeconds = 0;                // filling the table with the mark of unreached positions
    std::vector<TLevelTiming> Timings;      // one per level searched, level 1 first
};

// The interval of labelled positions between two progress reports.
inline constexpr std::int32_t ProgressInterval = 131'072;

// Fills `table` with the level of every position (99 where never reached), reporting to
// `reports`; `board` is left holding the position with the highest index on the farthest level.
TBuildSummary BuildTable(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options = {});

}  // namespace kvorlan
