#pragma once
// `kvorlan-cli verify`: checks that a database file is the complete distance table.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "BaseScan.h"

namespace kvorlan::cli {

// What `verify` was asked.
struct TVerifyArgs {
    std::filesystem::path Db;      // the database file
    int Threads = 0;               // worker threads, 0 for one per core
    std::size_t Samples = 5;       // positions listed for each kind of fault
    bool ShowProgress = false;     // draw a progress line on `progress`
    bool Json = false;             // print the findings as one JSON object instead of text
};

// The findings as the JSON object {"database", "bytes", "sound", "faults": [{"kind",
// "positions", "samples": [{"index", "text"}]}], "highest", "at_zero", "unreached", "checksum"};
// `check` is null when the size alone failed, which is then the one fault {"kind": "size",
// "text"}. A checksum other than the correct table's is the fault {"kind": "checksum", "text"} when no
// position is at fault.
std::string VerifyJson(const TVerifyArgs& args, const TBaseView& base, const TCheckReport* check,
                       std::uint32_t checksum);

// Checks the file: its size, a single 0 on the goal corner, no unreached position, every position
// one level from its successors with one of them a level nearer, and the checksum of the one
// correct table. Prints the findings on `out` and returns ExitOk for a sound file; throws with a
// one-line summary otherwise.
int RunVerify(const TVerifyArgs& args, std::ostream& out, std::ostream& progress);

}  // namespace kvorlan::cli
