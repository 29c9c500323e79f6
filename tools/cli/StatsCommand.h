#pragma once
// `kvorlan-cli stats`: how many positions lie at each distance, and which are the farthest.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "BaseScan.h"

namespace kvorlan::cli {

// What `stats` was asked.
struct TStatsArgs {
    std::filesystem::path Db;     // the database file
    int Threads = 0;              // worker threads, 0 for one per core
    std::size_t Farthest = 10;    // farthest positions listed
    bool Json = false;            // print one JSON object instead of text
};

// The histogram as text lines "distance positions share bar", one per value present.
std::string HistogramText(const THistogram& histogram);

// Why a table with `histogram`, whose goal corner holds `goal`, cannot be the distance table (a
// stray 0, the goal not at 0, a value above 31 other than the unreached mark), or "" when the
// counts alone find nothing.
std::string TableFault(const THistogram& histogram, std::uint8_t goal);

// The statistics as the JSON object {"database", "positions", "levels": [{"distance",
// "positions"}], "unreached", "farthest": {"distance", "positions", "first": [{"index", "squares"}]}}.
std::string StatsJson(const std::filesystem::path& db, const THistogram& histogram, int farthest,
                      const std::vector<std::int32_t>& first);

// The statistics as text: the file, the histogram, the farthest level with its first positions,
// and a line on the positions never reached, if any.
std::string StatsText(const std::filesystem::path& db, const THistogram& histogram, int farthest,
                      const std::vector<std::int32_t>& first);

// Prints the histogram and the farthest positions on `out`, as text or JSON; throws
// std::runtime_error, printing nothing, for a file that TableFault refuses or whose checksum is not
// the one correct table's.
int RunStats(const TStatsArgs& args, std::ostream& out);

}  // namespace kvorlan::cli
