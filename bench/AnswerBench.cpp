// The two quick answers, timed step by step inside one process (not a test):
//   - the window's load of a database: a fresh packed store, the file read into it with its
//     checksum, the checksum compared; then the checksum alone over the file;
//   - one query's work once the program runs: the file opened and mapped, the consistency check
//     of the position's neighbourhood, the advice.
// The whole-process figure of `kvorlan-cli query` is hyperfine's (bench/answers.sh), since start-up
// and loading the program are most of it.
//   answer_bench PATH [RUNS]   (PATH a complete database file, RUNS 15 unless given)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Unit2.h"

// bench/answers.sh also builds this program against an older tree of the core for a side-by-side
// figure; a tree without the spot check is timed without it, one without the checksum (whose load
// takes none) without the checksum's own figures, one without the neighbourhood check with the
// check of the position alone.
#if __has_include("table/SpotCheck.h")
#include "table/SpotCheck.h"
#define KVORLAN_HAS_SPOT_CHECK 1
#endif
#if __has_include("base/Checksum.h")
#include "base/Checksum.h"
#define KVORLAN_HAS_CHECKSUM 1
#endif
#if __has_include("table/DistanceSource.h")
#include "table/DistanceSource.h"
#define KVORLAN_HAS_HUF_SOURCE 1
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

#ifndef KVORLAN_HAS_HUF_SOURCE
// An older tree has no adapter of its own.
class THufSource final : public TDistanceSource {
public:
    explicit THufSource(const THuf& store) : store_(store) {}
    std::uint8_t Distance(std::int32_t index) const override { return HufGet(store_, index); }

private:
    const THuf& store_;
};
#endif

#ifdef KVORLAN_HAS_CHECKSUM
// The checksum alone over the file's bytes in memory, on the processor's instruction and on
// tables, and as the load takes it, chunk by chunk through a buffer that stays in the cache.
void TimeChecksum(const std::filesystem::path& path, int runs) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        bytes.resize(got);
    }
    TSeries whole, table, chunked;
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    for (int r = 0; r < runs; ++r) {
        const auto t0 = TClock::now();
        const std::uint32_t a = Crc32c(0, bytes.data(), bytes.size());
        const auto t1 = TClock::now();
        const std::uint32_t b = Crc32cByTable(0, bytes.data(), bytes.size());
        const auto t2 = TClock::now();
        std::uint32_t c = 0;
        for (std::size_t at = 0; at < bytes.size(); at += chunk.size()) {
            const std::size_t n = std::min(chunk.size(), bytes.size() - at);
            std::memcpy(chunk.data(), bytes.data() + at, n);
            c = Crc32c(c, chunk.data(), n);
        }
        const auto t3 = TClock::now();
        if (a != b || a != c) {
            std::fprintf(stderr, "answer_bench: the checksums disagree\n");
            std::exit(1);
        }
        whole.Ms.push_back(Ms(t1 - t0));
        table.Ms.push_back(Ms(t2 - t1));
        chunked.Ms.push_back(Ms(t3 - t2));
    }
    std::printf("the checksum (CRC-32C) of %s alone, %d runs:\n", path.c_str(), runs);
    whole.Print(Crc32cInHardware() ? "over the file in memory, CRC instruction" : "over the file in memory, tables");
    table.Print("over the file in memory, tables alone");
    chunked.Print("copied through a 1 MB buffer, as the load");
}
#endif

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
#ifdef KVORLAN_HAS_CHECKSUM
        // The load's own verdict; the spot check runs only on a file whose checksum is wrong.
        if (!loaded.Correct()) {
            std::fprintf(stderr, "answer_bench: \"%s\" is not the correct table (checksum %s)\n", path.c_str(),
                         ChecksumText(loaded.Checksum).c_str());
            return 1;
        }
#else
        const TSpotResult checked = SpotCheck(THufSource(*store));
        if (!checked.Sound()) {
            std::fprintf(stderr, "answer_bench: \"%s\" fails the spot check at %d\n", path.c_str(), checked.Index);
            return 1;
        }
#endif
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
#ifdef KVORLAN_HAS_CHECKSUM
    load.Print("file read into it with its checksum");
    spot.Print("checksum compared");
#else
    load.Print("file read into it (LoadBase)");
#ifdef KVORLAN_HAS_SPOT_CHECK
    spot.Print("spot check");
#else
    std::printf("  (no spot check in this tree)\n");
#endif
#endif
    windowTotal.Print("together");
#ifdef KVORLAN_HAS_CHECKSUM
    TimeChecksum(path, runs);
#endif

    TSeries open, check, advise, queryTotal;
    // c3 d3 e3 c4 d4 e4 c5 d5 e5, the position bench/answers.sh asks kvorlan-cli about.
    TBoard position;
    IndexToPos(93'628'564, position);
    for (int r = 0; r < runs * 20; ++r) {
        const auto t0 = TClock::now();
        const TBaseView view(path);
        const auto t1 = TClock::now();
        auto list = std::make_unique<TSuccessorList>();
#ifdef KVORLAN_HAS_CHECKSUM
        const TLevelVerdict fault = NeighbourhoodFault(position, view, *list);
#else
        const TLevelVerdict fault = LocalFault(position, view, *list);
#endif
        const auto t2 = TClock::now();
        const TAdvice advice = Advise(position, view, *list);
        const auto t3 = TClock::now();
        if (!fault.Sound() || advice.Rows.empty()) {
            std::fprintf(stderr, "answer_bench: the query failed: fault %d at position %d\n", static_cast<int>(fault.Fault),
                         static_cast<int>(fault.Index));
            return 1;
        }
        open.Ms.push_back(Ms(t1 - t0));
        check.Ms.push_back(Ms(t2 - t1));
        advise.Ms.push_back(Ms(t3 - t2));
        queryTotal.Ms.push_back(Ms(t3 - t0));
    }
    std::printf("one query's work in the process (c3..e5), %d runs:\n", runs * 20);
    open.Print("file opened and mapped");
#ifdef KVORLAN_HAS_CHECKSUM
    check.Print("neighbourhood check (NeighbourhoodFault)");
#else
    check.Print("consistency check (LocalFault)");
#endif
    advise.Print("advice");
    queryTotal.Print("together");
    return 0;
}
