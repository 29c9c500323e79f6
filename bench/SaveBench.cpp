// Times of the save: the table written past the page cache (the save as it is) against the same
// save buffered throughout (as it was before), alternated in one run, with the page cache warm and
// cold. Cold means the caches dropped (as root) and a pause, so that the kernel hands the file's
// pages out afresh; where the caches cannot be dropped, only warm figures are printed.
//
// Each save is followed by a load of the file just written, as the window loads it after a build:
// a save past the page cache leaves nothing of the file in the cache for it.
//
// Run: build/release/bench/save_bench [--dir DIR] [--runs N]
// DIR (default: the working directory) decides the file system measured; the file written there
// is removed at the end.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "table/SaveTarget.h"
#include "table/Store.h"

using namespace kvorlan;

namespace {

using Clock = std::chrono::steady_clock;

// Empties the page cache; false where this process may not.
bool DropCaches() {
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    if (!drop) return false;
    drop << "3\n";
    drop.flush();
    return static_cast<bool>(drop);
}

struct TTimes {
    double Save = 0;  // the save alone, the target made ready beforehand (its checks are not part of it)
    double Load = 0;  // the load of the saved file that follows
};

TTimes TimeSave(const TBuf& table, THuf& store, const std::filesystem::path& path, bool direct) {
    TSaveCalls calls;
    calls.Direct = direct;
    TSaveTarget target(path, calls);
    const auto start = Clock::now();
    target.Save(table);
    const auto saved = Clock::now();
    LoadBase(store, path);
    return {std::chrono::duration<double>(saved - start).count(),
            std::chrono::duration<double>(Clock::now() - saved).count()};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Print(const char* what, const std::vector<TTimes>& buffered, const std::vector<TTimes>& direct) {
    for (const bool load : {false, true}) {
        std::vector<double> b, d;
        for (const TTimes& t : buffered) b.push_back(load ? t.Load : t.Save);
        for (const TTimes& t : direct) d.push_back(load ? t.Load : t.Save);
        std::printf("%-4s %-11s buffered %7.3f s   direct %7.3f s   direct/buffered %.2f   (medians of %zu)\n", what,
                    load ? "load after" : "save", Median(b), Median(d), Median(d) / Median(b), b.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = ".";
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
        else if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    const std::filesystem::path path = dir / "kvorlan-save-bench.dat";
    auto table = std::make_unique<TBuf>();
    for (std::int64_t i = 0; i < PositionCount; ++i) (*table)[i] = static_cast<std::uint8_t>(i * 7 % 31);

    std::printf("save of %lld bytes to %s\n", static_cast<long long>(PositionCount),
                std::filesystem::absolute(path).c_str());
    auto store = std::make_unique<THuf>();
    TimeSave(*table, *store, path, false);  // the file exists from now on, as at a rebuild
    std::vector<TTimes> warm[2], cold[2];
    for (int r = 0; r < runs; ++r)
        for (const bool direct : {r % 2 == 0, r % 2 != 0})
            warm[direct].push_back(TimeSave(*table, *store, path, direct));
    Print("warm", warm[0], warm[1]);

    bool canDrop = DropCaches();
    for (int r = 0; canDrop && r < runs; ++r)
        for (const bool direct : {r % 2 == 0, r % 2 != 0}) {
            canDrop = DropCaches();
            // Freed pages go back to the host after a moment on a virtual machine.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            cold[direct].push_back(TimeSave(*table, *store, path, direct));
        }
    if (canDrop)
        Print("cold", cold[0], cold[1]);
    else
        std::printf("cold not measured: the page cache cannot be dropped (needs root)\n");
    std::filesystem::remove(path);
    return 0;
}
