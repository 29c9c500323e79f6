#pragma once
// `kvorlan-cli build`: computes the distance table and saves it as the database file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "BaseScan.h"
#include "table/SaveTarget.h"
#include "table/Store.h"

namespace kvorlan::cli {

// What `build` was asked.
struct TBuildArgs {
    std::filesystem::path Db;   // where the database goes
    int Threads = 0;            // worker threads, 0 for one per core
    bool Terminal = false;      // `err` is a terminal: draw the progress bar in place
};

// Makes `path` ready to take the database before any time is spent building; throws
// std::runtime_error saying why it cannot (not a regular file, a missing or unwritable directory,
// too little free space, another build writing it) and what to do.
std::unique_ptr<TSaveTarget> PrepareTarget(const std::filesystem::path& path);

// The level table printed after a build: "distance positions" for each distance, then the total.
std::string LevelTable(const THistogram& histogram);

// Builds and saves the database, the progress on `err` and the level table on `out`. Returns
// ExitOk, or 128 + the signal number when an interrupt cancelled the build or the save (nothing
// is written then); throws when the path is unusable or the save fails.
int RunBuild(const TBuildArgs& args, std::ostream& out, std::ostream& err);

}  // namespace kvorlan::cli
