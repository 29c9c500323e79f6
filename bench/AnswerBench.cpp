// The two quick answers, timed step by step inside one process (not a test):
//   - the window's load of a database: a fresh packed store, the file read into it, the spot check;
//   - one query's work once the program runs: the file opened and mapped, the consistency check
//     around the position, the advice.
// The whole-process figure of `kvorlan-cli query` is hyperfine's (bench/answers.sh), since start-up
// and loading the program are most of it.
//   answer_bench PATH [RUNS]   (PATH a complete database file, RUNS 15 unless given)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Unit2.h"

// bench/answers.sh also builds this program against an older tree of the core for a side-by-side
// figure; a tree without the spot check is timed without it.
#if __has_include("SpotCheck.h")
#include "SpotCheck.h"
#define KVORLAN_HAS_SPOT_CHECK 1
#endif

using namespace kvorlan;

namespace {

using TClock = std::chrono::steady_clock;

double Ms(TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The minimum and the median of a series, in milliseconds.
struct TSeries {
    std::vector<double> Ms;
    void Print(const char* what) {
        std::sort(Ms.begin(), Ms.end());
        std::printf("  %-44s min %8.3f ms   median %8.3f ms\n", what, Ms.front(), Ms[Ms.size() / 2]);
    }
};

class THufDistances final : public TDistanceSource {
public:
    explicit THufDistances(const THuf& store) : store_(store) {}
    std::uint8_t Distance(std::int32_t index) const override { return HufGet(store_, index); }

private:
    const THuf& store_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: answer_bench PATH [RUNS]\n");
        return 2;
    }
    const std::filesystem::path path = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    TSeries make, load, spot, windowTotal;
    std::unique_ptr<THuf> store;
    for (int r = 0; r < runs; ++r) {
        // As the window does it: the old store goes first, so that two never stand side by side.
        store.reset();
        const auto t0 = TClock::now();
        store = std::make_unique<THuf>();
        const auto t1 = TClock::now();
        const TLoadResult loaded = LoadBase(*store, path);
        const auto t2 = TClock::now();
        if (!loaded.Complete()) {
            std::fprintf(stderr, "answer_bench: \"%s\" is not a complete database\n", path.c_str());
            return 1;
        }
#ifdef KVORLAN_HAS_SPOT_CHECK
        const TSpotResult checked = SpotCheck(THufDistances(*store));
        if (!checked.Sound()) {
            std::fprintf(stderr, "answer_bench: \"%s\" fails the spot check at %d\n", path.c_str(), checked.Index);
            return 1;
        }
#endif
        const auto t3 = TClock::now();
        make.Ms.push_back(Ms(t1 - t0));
        load.Ms.push_back(Ms(t2 - t1));
        spot.Ms.push_back(Ms(t3 - t2));
        windowTotal.Ms.push_back(Ms(t3 - t0));
    }
    store.reset();
    std::printf("the window's load of %s, %d runs:\n", path.c_str(), runs);
    make.Print("packed store made");
    load.Print("file read into it (LoadBase)");
#ifdef KVORLAN_HAS_SPOT_CHECK
    spot.Print("spot check");
#else
    std::printf("  (no spot check in this tree)\n");
#endif
    windowTotal.Print("together");

    TSeries open, check, advise, queryTotal;
    // c3 d3 e3 c4 d4 e4 c5 d5 e5, the position bench/answers.sh asks kvorlan-cli about.
    TBoard position;
    IndexToPos(93'628'564, position);
    for (int r = 0; r < runs * 20; ++r) {
        const auto t0 = TClock::now();
        const TBaseView view(path);
        const auto t1 = TClock::now();
        auto list = std::make_unique<TSuccessorList>();
        const std::string fault = LocalFault(position, view, *list);
        const auto t2 = TClock::now();
        const TAdvice advice = Advise(position, view, *list);
        const auto t3 = TClock::now();
        if (!fault.empty() || advice.Rows.empty()) {
            std::fprintf(stderr, "answer_bench: the query failed: %s\n", fault.c_str());
            return 1;
        }
        open.Ms.push_back(Ms(t1 - t0));
        check.Ms.push_back(Ms(t2 - t1));
        advise.Ms.push_back(Ms(t3 - t2));
        queryTotal.Ms.push_back(Ms(t3 - t0));
    }
    std::printf("one query's work in the process (c3..e5), %d runs:\n", runs * 20);
    open.Print("file opened and mapped");
    check.Print("consistency check (LocalFault)");
    advise.Print("advice");
    queryTotal.Print("together");
    return 0;
}
