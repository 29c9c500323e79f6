#include "Builder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "MaskMoves.h"
#include "PositionIndex.h"
#include "WorkerPool.h"

namespace kvorlan {

namespace {

using Clock = std::chrono::steady_clock;

// Words of a bitset over the index range; the bits past the last index are padding.
constexpr std::int64_t BitsetWords = (PositionCount + 63) / 64;

// The padding bits of the last word.
constexpr std::uint64_t PaddingBits = ~std::uint64_t{0} << (PositionCount % 64);

// Words of a bitset handed to a worker at a time: 32,768 positions, small enough to share the
// work evenly and to stop quickly when the build is cancelled.
constexpr std::int64_t ChunkWords = 512;

// Number of chunks over the index range.
constexpr std::int64_t ChunkCount = (BitsetWords + ChunkWords - 1) / ChunkWords;

// How long the calling thread waits for the workers before it delivers reports and asks whether
// the build was cancelled.
constexpr std::chrono::milliseconds PollInterval{10};

// Successor indices gathered before their bits are probed, so that the loads of a whole batch are
// under way together instead of one after another.
constexpr int ProbeBatch = 256;

// One bit per position, updated by several workers at once.
class TBitset {
public:
    TBitset() : words_(new std::atomic<std::uint64_t>[BitsetWords]) {}
    std::atomic<std::uint64_t>& Word(std::int64_t w) { return words_[static_cast<std::size_t>(w)]; }
    bool Test(std::int32_t i) const {
        return (words_[static_cast<std::size_t>(i >> 6)].load(std::memory_order_relaxed) >> (i & 63) & 1) != 0;
    }
    const void* Address(std::int32_t i) const { return &words_[static_cast<std::size_t>(i >> 6)]; }

private:
    std::unique_ptr<std::atomic<std::uint64_t>[]> words_;
};

// A word's value without ordering constraints: the phases are separated by the pool's waits.
inline std::uint64_t Load(std::atomic<std::uint64_t>& w) { return w.load(std::memory_order_relaxed); }
inline void Store(std::atomic<std::uint64_t>& w, std::uint64_t v) { w.store(v, std::memory_order_relaxed); }

// The state of one build shared by the calling thread and the workers.
struct TSearch {
    TBuf& Table;
    TBitset Visited;   // positions labelled so far, the padding bits included
    TBitset* Frontier; // positions labelled on the previous level
    TBitset* Next;     // positions labelled on the current level
    TBitset A, B;
    std::atomic<std::int64_t> Labelled{0};   // positions labelled, the goal included
    std::atomic<std::int64_t> NextChunk{0};  // the next chunk of the running phase
    std::atomic<std::int32_t> Sample{-1};    // a position of the current frontier, for the board
    std::atomic<bool> Stop{false};           // set when the build is abandoned
    std::uint8_t Level = 0;                  // the level being labelled

    explicit TSearch(TBuf& table) : Table(table), Frontier(&A), Next(&B) {}

    // Hands out the chunks of the running phase; false when none is left or the build stops.
    bool TakeChunk(std::int64_t& first, std::int64_t& last) {
        if (Stop.load(std::memory_order_relaxed)) return false;
        const std::int64_t c = NextChunk.fetch_add(1, std::memory_order_relaxed);
        if (c >= ChunkCount) return false;
        first = c * ChunkWords;
        last = std::min(first + ChunkWords, BitsetWords);
        return true;
    }
};

// Labels the unlabelled successors of the frontier positions in one chunk (the push direction):
// every successor's visited bit is tested, and set atomically when it was clear.
void PushChunk(TSearch& s, std::int64_t first, std::int64_t last) {
    std::int32_t batch[ProbeBatch + MaxSuccessorsSeen];
    int size = 0;
    std::int64_t labelled = 0;
    TInsertRanker ranker;
    const auto flush = [&] {
        for (int k = 0; k < size; ++k) {
            const std::int32_t j = batch[k];
            const std::uint64_t bit = std::uint64_t{1} << (j & 63);
            std::atomic<std::uint64_t>& v = s.Visited.Word(j >> 6);
            if ((Load(v) & bit) != 0) continue;
            if ((v.fetch_or(bit, std::memory_order_relaxed) & bit) != 0) continue;
            s.Next->Word(j >> 6).fetch_or(bit, std::memory_order_relaxed);
            ++labelled;
        }
        size = 0;
    };
    for (std::int64_t w = first; w < last; ++w) {
        std::uint64_t bits = Load(s.Frontier->Word(w));
        if (bits == 0) continue;
        s.Sample.store(static_cast<std::int32_t>(w * 64 + std::countr_zero(bits)), std::memory_order_relaxed);
        for (; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<std::int32_t>(w * 64 + std::countr_zero(bits));
            ForEachPieceMoves(UnrankWide(i), [&](TWide rest, TWide targets) {
                ranker.Set(rest);
                for (; targets != 0; targets &= targets - 1) {
                    const std::int32_t j = ranker.Rank(std::countr_zero(targets));
                    __builtin_prefetch(s.Visited.Address(j));
                    batch[size++] = j;
                }
                return false;
            });
            if (size >= ProbeBatch) flush();
        }
        if ((w & 63) == 63) {
            flush();
            s.Labelled.fetch_add(labelled, std::memory_order_relaxed);
            labelled = 0;
        }
    }
    flush();
    s.Labelled.fetch_add(labelled, std::memory_order_relaxed);
}

// Labels the unlabelled positions of one chunk that have a successor on the frontier (the pull
// direction): each looks through its successors and stops at the first frontier position. The
// chunk's words of Next belong to this worker alone.
void PullChunk(TSearch& s, std::int64_t first, std::int64_t last) {
    std::int64_t labelled = 0;
    TInsertRanker ranker;
    for (std::int64_t w = first; w < last; ++w) {
        std::uint64_t open = ~Load(s.Visited.Word(w));
        if (open == 0) continue;
        std::uint64_t found = 0;
        for (; open != 0; open &= open - 1) {
            const int b = std::countr_zero(open);
            const auto i = static_cast<std::int32_t>(w * 64 + b);
            std::int32_t hit = -1;
            ForEachPieceMoves(UnrankWide(i), [&](TWide rest, TWide targets) {
                ranker.Set(rest);
                for (; targets != 0; targets &= targets - 1) {
                    const std::int32_t j = ranker.Rank(std::countr_zero(targets));
                    if (s.Frontier->Test(j)) {
                        hit = j;
                        return true;
                    }
                }
                return false;
            });
            if (hit >= 0) {
                found |= std::uint64_t{1} << b;
                s.Sample.store(hit, std::memory_order_relaxed);
            }
        }
        if (found != 0) {
            Store(s.Next->Word(w), found);
            labelled += std::popcount(found);
        }
        if ((w & 63) == 63) {
            s.Labelled.fetch_add(labelled, std::memory_order_relaxed);
            labelled = 0;
        }
    }
    s.Labelled.fetch_add(labelled, std::memory_order_relaxed);
}

// What the closing pass of a level found in one worker's chunks.
struct TLevelTally {
    std::int64_t Count = 0;
    std::int32_t Highest = -1;
};

// Closes a level on one chunk: writes the level into the table for the positions just labelled,
// marks them visited, counts them and clears the old frontier's words for reuse.
void CloseChunk(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    for (std::int64_t w = first; w < last; ++w) {
        std::uint64_t bits = Load(s.Next->Word(w));
        Store(s.Frontier->Word(w), 0);
        if (bits == 0) continue;
        Store(s.Visited.Word(w), Load(s.Visited.Word(w)) | bits);
        tally.Count += std::popcount(bits);
        tally.Highest = std::max(tally.Highest, static_cast<std::int32_t>(w * 64 + 63 - std::countl_zero(bits)));
        std::uint8_t* row = s.Table.Data() + w * 64;
        for (; bits != 0; bits &= bits - 1) row[std::countr_zero(bits)] = s.Level;
    }
}

// Fills a chunk of the table with 99.
void ClearChunk(TSearch& s, std::int64_t first, std::int64_t last) {
    const std::int64_t begin = first * 64;
    const std::int64_t end = std::min<std::int64_t>(last * 64, PositionCount);
    std::fill(s.Table.Data() + begin, s.Table.Data() + end, Unreached);
}

// Sets the workers' count: the option, or one per core.
int WorkerCount(const TBuildOptions& options) {
    if (options.Threads > 0) return options.Threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the search on the workers while the calling thread makes the reports.
class TBuildRun {
public:
    TBuildRun(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options)
        : search_(table), board_(board), reports_(reports), options_(options), pool_(WorkerCount(options)),
          tallies_(static_cast<std::size_t>(pool_.Size())) {}

    ~TBuildRun() {
        // Leaving early (cancelled, or a report raised): stop the workers before the state goes.
        search_.Stop.store(true);
        pool_.WaitQuietly();
    }

    TBuildSummary Run() {
        start_ = Clock::now();
        RunPhase([this](int) {
            std::int64_t first = 0, last = 0;
            while (search_.TakeChunk(first, last)) ClearChunk(search_, first, last);
        });

        TBuildSummary summary;
        search_.Table[GoalIndex] = 0;
        search_.Visited.Word(GoalIndex >> 6).fetch_or(std::uint64_t{1} << (GoalIndex & 63));
        search_.Visited.Word(BitsetWords - 1).fetch_or(PaddingBits);
        search_.Frontier->Word(GoalIndex >> 6).fetch_or(std::uint64_t{1} << (GoalIndex & 63));
        search_.Labelled = 1;
        summary.LevelCounts.push_back(1);
        std::int64_t frontierCount = 1;
        std::int32_t frontierHighest = GoalIndex;
        std::int32_t expandedHighest = GoalIndex;

        for (int level = 1; options_.LevelLimit <= 0 || level <= options_.LevelLimit; ++level) {
            level_ = level;
            search_.Level = static_cast<std::uint8_t>(level);
            search_.Sample = frontierHighest;
            const std::int64_t before = search_.Labelled.load();
            const std::int64_t open = PositionCount - before;
            if (open < frontierCount) {
                RunPhase([this](int) {
                    std::int64_t first = 0, last = 0;
                    while (search_.TakeChunk(first, last)) PullChunk(search_, first, last);
                });
            } else {
                RunPhase([this](int) {
                    std::int64_t first = 0, last = 0;
                    while (search_.TakeChunk(first, last)) PushChunk(search_, first, last);
                });
            }
            for (auto& t : tallies_) t = TLevelTally{};
            RunPhase([this](int worker) {
                std::int64_t first = 0, last = 0;
                while (search_.TakeChunk(first, last))
                    CloseChunk(search_, first, last, tallies_[static_cast<std::size_t>(worker)]);
            });
            std::int64_t count = 0;
            std::int32_t highest = -1;
            for (const auto& t : tallies_) {
                count += t.Count;
                highest = std::max(highest, t.Highest);
            }
            std::swap(search_.Frontier, search_.Next);
            expandedHighest = frontierHighest;
            Deliver();
            const std::int64_t reported = level == 1 ? count + 1 : count;
            reports_.OnLevelDone(std::to_string(level), std::to_string(reported));
            if (count == 0) break;
            summary.LevelCounts.push_back(count);
            frontierCount = count;
            frontierHighest = highest;
        }
        summary.LastIndex = expandedHighest;
        MaskToBoard(UnrankMask(expandedHighest), board_);
        return summary;
    }

private:
    // Runs `task` on every worker, delivering reports and polling for cancellation meanwhile.
    template <class TTask>
    void RunPhase(TTask&& task) {
        search_.NextChunk = 0;
        pool_.Start(std::forward<TTask>(task));
        for (;;) {
            const bool finished = pool_.WaitFor(PollInterval);
            if (level_ > 0) Deliver();
            if (reports_.Cancelled()) throw TBuildCancelled();
            if (finished) return;
        }
    }

    // Makes the progress reports for every multiple of the interval that the count has reached.
    void Deliver() {
        const std::int64_t labelled = search_.Labelled.load(std::memory_order_relaxed);
        while (nextReport_ <= labelled) {
            const std::int32_t sample = search_.Sample.load(std::memory_order_relaxed);
            if (sample >= 0) MaskToBoard(UnrankMask(sample), board_);
            const std::chrono::duration<double> elapsed = Clock::now() - start_;
            reports_.OnBuildProgress(ProgressText(level_, nextReport_, elapsed.count()));
            nextReport_ += ProgressInterval;
        }
    }

    TSearch search_;
    TBoard& board_;
    TBuildReports& reports_;
    TBuildOptions options_;
    TWorkerPool pool_;
    std::vector<TLevelTally> tallies_;
    Clock::time_point start_;
    int level_ = 0;
    std::int64_t nextReport_ = ProgressInterval;
};

}  // namespace

std::string ProgressText(int level, std::int64_t labelled, double elapsedSeconds) {
    const double percent = static_cast<double>(labelled) / PositionCount * 100.0;
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", percent);

    // The elapsed span shown as the time of day it would be that long after midnight.
    const auto seconds = static_cast<long>(std::floor(std::max(0.0, elapsedSeconds)));
    std::tm span{};
    span.tm_hour = static_cast<int>(seconds / 3600 % 24);
    span.tm_min = static_cast<int>(seconds / 60 % 60);
    span.tm_sec = static_cast<int>(seconds % 60);
    span.tm_mday = 1;
    span.tm_year = 70;
    char clock[64];
    if (std::strftime(clock, sizeof clock, "%X", &span) == 0) clock[0] = '\0';

    std::string text = "Создание базы (";
    text += std::to_string(level);
    text += "): ";
    text += number;
    text += "%   ";
    text += clock;
    return text;
}

TBuildSummary BuildTable(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options) {
    reports.OnBuildStart();
    TBuildRun run(table, board, reports, options);
    return run.Run();
}

TBuildSummary BuildBase(const std::filesystem::path& dir, TBoard& board, TBuildReports& reports,
                        const TBuildOptions& options) {
    reports.OnBuildStart();
    auto table = std::make_unique<TBuf>();
    TBuildSummary summary;
    {
        TBuildRun run(*table, board, reports, options);
        summary = run.Run();
    }
    SaveBase(*table, dir / BaseFileName);
    return summary;
}

}  // namespace kvorlan
