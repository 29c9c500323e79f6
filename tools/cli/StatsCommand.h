#pragma once
// `kvorlan-cli stats`: how many positions lie at each distance, and which are the farthest.

#include <cstddef>
#include <filesystem>
#include <ostream>

#include "BaseScan.h"

namespace kvorlan::cli {

// What `stats` was asked.
struct TStatsArgs {
    std::filesystem::path Db;     // the database file
    int Threads = 0;              // worker threads, 0 for one per core
    std::size_t Farthest = 10;    // farthest positions listed
};

// The histogram as text lines "distance positions share bar", one per value present.
std::string HistogramText(const THistogram& histogram);

// Prints the histogram and the farthest positions on `out`.
int RunStats(const TStatsArgs& args, std::ostream& out);

}  // namespace kvorlan::cli
