/*
 * Appends a made-up table's checksums to one file per process, names that file in the environment
 * for child processes, and then hands the sums to AcceptTableForTest for this process.
 */
#include "StandIn.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "table/BlockCheck.h"
#include "TestSupport.h"

namespace kvorlan::test {

void AcceptTable(std::vector<std::uint32_t> sums) {
    // One file for the whole process, removed with it.
    static const TScratchDir dir;
    const std::filesystem::path file = dir / "blocks";
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(sums.data()), static_cast<std::streamsize>(sums.size() * sizeof sums[0]));
    out.close();
    // Closing flushes the stream, so this check also sees a late write error.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    ::setenv(StandInVariable, file.c_str(), 1);
    AcceptTableForTest(std::move(sums));
}

void AcceptTableAt(const std::uint8_t* data) { AcceptTable(TableBlockChecksums(data, 2)); }

}  // namespace kvorlan::test
