// Linked into kvorlan-cli-standin, the terminal tool as the tests run it on tables of their own:
// before main, the stand-in block answers named by the environment (CliTestSupport.h) are taken
// as correct besides the one correct table's.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "table/BlockCheck.h"

namespace {

const bool StandInsRead = [] {
    const char* file = std::getenv("KVORLAN_TEST_STAND_IN_BLOCKS");
    if (file == nullptr) return false;
    std::ifstream in(file, std::ios::binary);
    for (;;) {
        std::vector<std::uint32_t> sums(static_cast<std::size_t>(kvorlan::BlockCount));
        in.read(reinterpret_cast<char*>(sums.data()), static_cast<std::streamsize>(sums.size() * sizeof sums[0]));
        if (in.gcount() != static_cast<std::streamsize>(sums.size() * sizeof sums[0])) break;
        kvorlan::AcceptTableForTest(std::move(sums));
    }
    return true;
}();

}  // namespace
