// The journal's write of one move, as the window makes it while a game is played: one event, its
// own transaction, committed to the WAL. Run in a fresh folder under $TMPDIR (or /tmp), so the
// figure is the file system's there; a second figure adds a losing move's exercise.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "journal/Journal.h"

namespace {

using namespace kvorlan;

// A scratch folder for one run, removed afterwards.
class TBenchDir {
public:
    TBenchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/kvorlan-bench-XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        path_ = tmpl;
    }
    ~TBenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteMoves(benchmark::State& state, int before, int after) {
    TBenchDir dir;
    TJournalOpen opened = OpenJournal(dir.Path() / JournalFileName);
    if (!opened.Journal) {
        state.SkipWithError("cannot open a journal");
        return;
    }
    TJournal& journal = *opened.Journal;
    const std::int64_t game = journal.StartGame(1000, 12, TGameOrigin::Practice, 0);
    std::int64_t at = 0;
    std::int32_t position = 0;
    for (auto _ : state) {
        // A new position each time, so that a losing move adds an exercise instead of updating one.
        journal.AddEvent(game, {TEventKind::Move, {1, 2}, position++, before, after, ++at});
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_JournalBestMove(benchmark::State& state) { WriteMoves(state, 12, 11); }
void BM_JournalLosingMove(benchmark::State& state) { WriteMoves(state, 12, 12); }

BENCHMARK(BM_JournalBestMove)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_JournalLosingMove)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
