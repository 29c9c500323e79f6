// Times of the database builder. Prints, in one run: the full build at one, two and all worker
// threads (each in a child process, so that its peak resident memory is its own), the positions
// labelled per second, and the plain reference algorithm against the fast builder on one thread
// over the same first levels, side by side.
//
// Run: build/release/bench/build_bench [--levels N] [--threads a,b,c] [--per-level] [--code C]
//                                      [--pull-from L]
// --pull-from makes every full build pull from level L on instead of the builder's own choice;
// --per-level adds, for every full build, each level's direction and the seconds of its phases;
// --code picks the inner loops: baseline, x86-64-v3 or automatic (the default), and "both" runs
// every full build with each of the two, alternating.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "table/Builder.h"
#include "ReferenceBuilder.h"

using namespace kvorlan;

namespace {

using Clock = std::chrono::steady_clock;

// Counts the reports and nothing else.
class TQuietReports : public TBuildReports {
public:
    void OnBuildStart() override {}
    void OnBuildProgress(const TBuildStatus&) override { ++Progress; }
    void OnLevelDone(const TBuildStatus&) override { ++Levels; }
    int Progress = 0;
    int Levels = 0;
};

// The most levels a run reports per level; the full build has 16.
constexpr int MaxLevels = 40;

// What one measured build gave; plain data, since it comes back from a child process through a pipe.
struct TRunFigures {
    double Seconds = 0;
    long PeakKiB = 0;
    std::int64_t Expanded = 0;  // positions of the levels the run went through
    int Levels = 0;
    double ClearSeconds = 0;
    int Timed = 0;  // levels with figures below
    TLevelTiming Timings[MaxLevels];
    std::int64_t Counts[MaxLevels];  // positions first reached at each timed level
};

// Runs `body` in a child process and returns its figures with the child's peak resident memory.
template <class TBody>
TRunFigures InChild(TBody body) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFd[0]);
        const TRunFigures f = body();
        const ssize_t n = ::write(pipeFd[1], &f, sizeof f);
        ::_exit(n == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    ::close(pipeFd[1]);
    TRunFigures f;
    const ssize_t n = ::read(pipeFd[0], &f, sizeof f);
    ::close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (n != static_cast<ssize_t>(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "build_bench: the measured build failed\n");
        std::exit(1);
    }
    f.PeakKiB = usage.ru_maxrss;
    return f;
}

// One build with the fast builder.
TRunFigures FastBuild(int threads, int levelLimit, TLoopCode code = TLoopCode::Automatic, int pullFrom = 0) {
    auto table = std::make_unique<TBuf>();
    TBoard board = EmptyBoard;
    TQuietReports reports;
    TBuildOptions options;
    options.Threads = threads;
    options.LevelLimit = levelLimit;
    options.Code = code;
    options.PullFrom = pullFrom;
    const auto start = Clock::now();
    const TBuildSummary s = BuildTable(*table, board, reports, options);
    TRunFigures f;
    f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto c : s.LevelCounts) f.Expanded += c;
    f.Levels = static_cast<int>(s.LevelCounts.size()) - 1;
    f.ClearSeconds = s.ClearSeconds;
    for (std::size_t l = 0; l < s.Timings.size() && f.Timed < MaxLevels; ++l, ++f.Timed) {
        f.Timings[l] = s.Timings[l];
        f.Counts[l] = l + 1 < s.LevelCounts.size() ? s.LevelCounts[l + 1] : 0;
    }
    return f;
}

// Prints where the time of one build went: per level its direction, search and close.
void PrintLevels(const TRunFigures& f) {
    std::printf("%8s %5s %12s %10s %10s\n", "level", "dir", "new", "search s", "close s");
    std::printf("%8s %5s %12s %10s %10.3f\n", "clear", "", "", "", f.ClearSeconds);
    double search[2] = {0, 0};
    double close = 0;
    for (int l = 0; l < f.Timed; ++l) {
        const TLevelTiming& t = f.Timings[l];
        std::printf("%8d %5s %12lld %10.3f %10.3f\n", l + 1, t.Pull ? "pull" : "push", static_cast<long long>(f.Counts[l]),
                    t.SearchSeconds, t.CloseSeconds);
        search[t.Pull ? 1 : 0] += t.SearchSeconds;
        close += t.CloseSeconds;
    }
    std::printf("%8s %5s %12s %10.3f %10.3f\n", "sum", "push", "", search[0], close);
    std::printf("%8s %5s %12s %10.3f\n", "", "pull", "", search[1]);
}

// The reference on the first `levels` levels; Expanded counts the positions it expanded.
TRunFigures ReferenceBuild(int levels) {
    auto table = std::make_unique<TBuf>();
    TBoard board = EmptyBoard;
    TQuietReports reports;
    const auto start = Clock::now();
    const TBuildSummary s = ReferenceBuildTable(*table, board, reports, levels);
    TRunFigures f;
    f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (std::size_t l = 0; l + 1 < s.LevelCounts.size(); ++l) f.Expanded += s.LevelCounts[l];
    f.Levels = levels;
    return f;
}

std::vector<int> ParseThreads(const char* text) {
    std::vector<int> out;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ',')) out.push_back(std::atoi(item.c_str()));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 7;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int> threads = {1, 2, cores};
    bool perLevel = false;
    int pullFrom = 0;
    std::vector<std::pair<const char*, TLoopCode>> codes = {{"automatic", TLoopCode::Automatic}};
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--per-level") == 0) {
            perLevel = true;
            continue;
        }
        if (std::strcmp(argv[a], "--code") == 0 && a + 1 < argc) {
            const std::string c = argv[++a];
            if (c == "baseline")
                codes = {{"baseline", TLoopCode::Baseline}};
            else if (c == "x86-64-v3")
                codes = {{"x86-64-v3", TLoopCode::X86_64_V3}};
            else if (c == "both")
                codes = {{"baseline", TLoopCode::Baseline}, {"x86-64-v3", TLoopCode::X86_64_V3}};
            else if (c != "automatic") {
                std::fprintf(stderr, "build_bench: --code takes baseline, x86-64-v3, both or automatic\n");
                return 2;
            }
            for (const auto& [name, code] : codes)
                if (!LoopCodeRuns(code)) {
                    std::fprintf(stderr, "build_bench: this processor cannot run the %s loops\n", name);
                    return 2;
                }
            continue;
        }
        if (std::strcmp(argv[a], "--pull-from") == 0 && a + 1 < argc) {
            pullFrom = std::atoi(argv[++a]);
        } else if (std::strcmp(argv[a], "--levels") == 0 && a + 1 < argc) {
            levels = std::atoi(argv[++a]);
        } else if (std::strcmp(argv[a], "--threads") == 0 && a + 1 < argc) {
            threads = ParseThreads(argv[++a]);
        } else {
            std::fprintf(stderr, "usage: %s [--levels N] [--threads a,b,c] [--per-level] [--code C] [--pull-from L]\n", argv[0]);
            return 2;
        }
    }

    std::printf("Full build (%d cores on this machine)\n", cores);
    std::printf("%8s %10s %10s %16s %12s\n", "threads", "loops", "seconds", "positions/s", "peak RSS MB");
    double oneThread = 0;
    for (int t : threads) {
        for (const auto& [name, code] : codes) {
            const TLoopCode c = code;
            const TRunFigures f = InChild([t, c, pullFrom] { return FastBuild(t, 0, c, pullFrom); });
            if (t == 1) oneThread = f.Seconds;
            std::printf("%8d %10s %10.3f %16.3e %12.1f\n", t, name, f.Seconds, static_cast<double>(f.Expanded) / f.Seconds,
                        static_cast<double>(f.PeakKiB) / 1024.0);
            if (perLevel) PrintLevels(f);
            std::fflush(stdout);
        }
    }

    std::printf("\nFirst %d levels on one thread, side by side\n", levels);
    const TRunFigures ref = InChild([levels] { return ReferenceBuild(levels); });
    const TRunFigures fast = InChild([levels] { return FastBuild(1, levels); });
    std::printf("%10s %10s %12s %14s\n", "builder", "seconds", "expanded", "us/expanded");
    std::printf("%10s %10.3f %12lld %14.3f\n", "reference", ref.Seconds, static_cast<long long>(ref.Expanded),
                ref.Seconds / static_cast<double>(ref.Expanded) * 1e6);
    std::printf("%10s %10.3f %12lld %14.3f\n", "fast", fast.Seconds, static_cast<long long>(ref.Expanded),
                fast.Seconds / static_cast<double>(ref.Expanded) * 1e6);
    std::printf("ratio on these levels: %.1fx\n", ref.Seconds / fast.Seconds);
    if (oneThread > 0) {
        // The reference's full build, from its cost per expanded position on these levels (its
        // per-level scans of the table are a small part at full size).
        const double perPosition = ref.Seconds / static_cast<double>(ref.Expanded);
        const double refFull = perPosition * PositionCount;
        std::printf("reference full build, estimated from these levels: %.0f s; fast on one thread: %.2f s (%.0fx)\n",
                    refFull, oneThread, refFull / oneThread);
    }
    return 0;
}
