#include "Builder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/mman.h>

#include "BitLayout.h"
#include "IndexWalker.h"
#include "MoveRanker.h"
#include "PositionIndex.h"
#include "WideMoves.h"
#include "WorkerPool.h"

namespace kvorlan {

namespace {

using Clock = std::chrono::steady_clock;

// The seconds between two readings of the clock.
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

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

// The pull direction serves a level when the unlabelled positions are fewer than this many times
// the frontier: it visits every unlabelled position and stops at its first successor on the
// frontier, while the push direction visits every successor of the frontier. Measured on the
// full build, the pull direction already pays at the widest level.
constexpr std::int64_t PullRatio = 2;

// Distinct successors of one position, at most: each of the nine pieces lands on one of the 27
// empty squares, and different pieces never give the same successor.
constexpr int MaxDistinctSuccessors = PieceCount * (SquareCount - PieceCount);
static_assert(MaxDistinctSuccessors == 243);

// Bitsets are allocated in whole huge pages and the kernel is asked to back them so: the probes
// land all over the bitsets, and with ordinary 4 KiB pages nearly every probe would also miss the
// address translation cache.
constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t BitsetBytes = (BitsetWords * 8 + HugePage - 1) / HugePage * HugePage;

struct TFreeWords {
    void operator()(std::atomic<std::uint64_t>* words) const { std::free(words); }
};

// One bit per position, updated by several workers at once; all clear when made.
class TBitset {
public:
    TBitset() : words_(Allocate()) {}
    std::atomic<std::uint64_t>& Word(std::int64_t w) { return words_[static_cast<std::size_t>(w)]; }
    bool Test(std::int32_t i) const {
        return (words_[static_cast<std::size_t>(i >> 6)].load(std::memory_order_relaxed) >> (i & 63) & 1) != 0;
    }
    const void* Address(std::int32_t i) const { return &words_[static_cast<std::size_t>(i >> 6)]; }

private:
    static std::atomic<std::uint64_t>* Allocate() {
        void* p = std::aligned_alloc(HugePage, BitsetBytes);
        if (p == nullptr) throw std::bad_alloc();
        // Only advice: without it the bitset works the same, on small pages.
        if (std::getenv("KV_NOHUGE") == nullptr) ::madvise(p, BitsetBytes, MADV_HUGEPAGE);
        std::memset(p, 0, BitsetBytes);
        return static_cast<std::atomic<std::uint64_t>*>(p);
    }
    std::unique_ptr<std::atomic<std::uint64_t>[], TFreeWords> words_;
};

// A word's value without ordering constraints: the phases are separated by the pool's waits.
inline std::uint64_t Load(std::atomic<std::uint64_t>& w) { return w.load(std::memory_order_relaxed); }
inline void Store(std::atomic<std::uint64_t>& w, std::uint64_t v) { w.store(v, std::memory_order_relaxed); }

// What one worker found on the current level.
struct alignas(64) TLevelTally {
    std::int64_t Count = 0;     // positions labelled, mirrors included
    std::int32_t Highest = -1;  // the highest index labelled
};

// The state of one build shared by the calling thread and the workers.
//
// The search runs on classes of a position and its mirror across the diagonal c3-h8, which lie at
// the same distance: each class is represented by the member with the lower row-padded word, and
// only representatives are expanded. A class is labelled by the worker that sets its
// representative's visited bit; that worker then sets the other member's bit and marks both in
// Next.
struct TSearch {
    TBuf& Table;
    TBitset Visited;    // every position labelled so far, and more: see the opening block
    TBitset* Frontier;  // the positions labelled on the previous level
    TBitset* Next;      // the positions labelled on the current level
    TBitset A, B;
    std::atomic<std::int64_t> Labelled{0};   // positions labelled, the goal included
    std::atomic<std::int64_t> NextChunk{0};  // the next chunk of the running phase
    std::atomic<std::int32_t> Sample{-1};    // a position of the current frontier, for the board
    std::atomic<bool> Stop{false};           // set when the build is abandoned
    std::uint8_t Level = 0;                  // the level being labelled

    explicit TSearch(TBuf& table) : Table(table), Frontier(&A), Next(&B) {}

    // Marks position `i` in Next; several workers may set bits of one word.
    void MarkNext(std::int32_t i) {
        Next->Word(i >> 6).fetch_or(std::uint64_t{1} << (i & 63), std::memory_order_relaxed);
    }

    // Records a class just labelled, whose members are `representative` and `other` (-1 when the
    // position is its own mirror), in Next and in the tally, and returns the class's size.
    int RecordClass(std::int32_t representative, std::int32_t other, TLevelTally& tally) {
        MarkNext(representative);
        tally.Highest = std::max(tally.Highest, representative);
        if (other < 0) return 1;
        MarkNext(other);
        tally.Highest = std::max(tally.Highest, other);
        return 2;
    }

    // Adds a worker's count of newly labelled positions to the shared count that the progress
    // reports follow and to the worker's tally, and starts the count afresh.
    void Publish(std::int64_t& labelled, TLevelTally& tally) {
        Labelled.fetch_add(labelled, std::memory_order_relaxed);
        tally.Count += labelled;
        labelled = 0;
    }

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

// Calls `visit(index)` with the index of every distinct successor of `w`; stops when `visit`
// returns true.
template <class TVisit>
inline bool ForEachSuccessorIndex(TWide w, TMoveRanker& ranker, TVisit&& visit) {
    ranker.SetPosition(w);
    return ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
        ranker.SetPiece(std::countr_zero(w & ~rest));
        return ranker.ForEachRank(targets, [&](int, std::int32_t j) { return visit(j); });
    });
}

// Claims the class of the successor `succ` of index `j`, whose visited bit was found clear: the
// worker that sets the representative's bit has labelled the class, and sets the other member's
// bit too. Returns the number of positions labelled (0 when another worker was first).
inline int ClaimClass(TSearch& s, std::int32_t j, TWide succ, TLevelTally& tally) {
    const auto claim = [&](std::int32_t i) {
        const std::uint64_t bit = std::uint64_t{1} << (i & 63);
        return (s.Visited.Word(i >> 6).fetch_or(bit, std::memory_order_relaxed) & bit) == 0;
    };
    const TWide mirror = MirrorWide(succ);
    if (mirror == succ) return claim(j) ? s.RecordClass(j, -1, tally) : 0;
    const std::int32_t m = RankWide(mirror);
    const bool own = succ < mirror;
    const std::int32_t representative = own ? j : m;
    const std::int32_t other = own ? m : j;
    if (!claim(representative)) return 0;
    claim(other);
    return s.RecordClass(representative, other, tally);
}

// Labels the unlabelled successors of the frontier's representatives in one chunk (the push
// direction). Each successor's visited bit is tested with a plain load, which turns away the
// classes labelled before; only a clear one is claimed atomically. The probes need no prefetching:
// successors of neighbouring indices lie at neighbouring indices, so nearly every probe finds its
// word in the first-level cache.
void PushChunk(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    std::int64_t labelled = 0;
    TMoveRanker ranker;
    TIndexWalker walker;
    bool sampled = false;
    for (std::int64_t w = first; w < last; ++w) {
        std::uint64_t bits = Load(s.Frontier->Word(w));
        if (bits == 0) continue;
        if (!sampled) {
            s.Sample.store(static_cast<std::int32_t>(w * 64 + std::countr_zero(bits)), std::memory_order_relaxed);
            sampled = true;
        }
        for (; bits != 0; bits &= bits - 1) {
            const TWide p = walker.MoveTo(static_cast<std::int32_t>(w * 64 + std::countr_zero(bits)));
            if (MirrorWide(p) < p) continue;
            ranker.SetPosition(p);
            ForEachPieceMoves(p, [&](TWide rest, TWide targets) {
                ranker.SetPiece(std::countr_zero(p & ~rest));
                return ranker.ForEachRank(targets, [&](int b, std::int32_t j) {
                    if (!s.Visited.Test(j)) labelled += ClaimClass(s, j, rest | TWide{1} << b, tally);
                    return false;
                });
            });
        }
        if ((w & 63) == 63) s.Publish(labelled, tally);
    }
    s.Publish(labelled, tally);
}

// Labels the unlabelled positions of one chunk that have a successor on the frontier (the pull
// direction): each representative looks through its successors and stops at the first on the
// frontier. Positions found to be no representative are marked visited, so that later levels
// pass over them. The chunk's words of Visited and Next belong to this worker alone; NextAll also
// receives mirrors that lie in other chunks.
void PullChunk(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    std::int64_t labelled = 0;
    TMoveRanker ranker;
    TIndexWalker walker;
    bool sampled = false;
    for (std::int64_t w = first; w < last; ++w) {
        const std::uint64_t seen = Load(s.Visited.Word(w));
        std::uint64_t open = ~seen;
        if (open == 0) continue;
        std::uint64_t found = 0;
        std::uint64_t skipped = 0;
        for (; open != 0; open &= open - 1) {
            const int b = std::countr_zero(open);
            const auto i = static_cast<std::int32_t>(w * 64 + b);
            const TWide p = walker.MoveTo(i);
            const TWide mp = MirrorWide(p);
            if (mp < p) {
                skipped |= std::uint64_t{1} << b;
                continue;
            }
            std::int32_t hit = -1;
            ForEachSuccessorIndex(p, ranker, [&](std::int32_t j) {
                if (!s.Frontier->Test(j)) return false;
                hit = j;
                return true;
            });
            if (hit < 0) continue;
            found |= std::uint64_t{1} << b;
            labelled += s.RecordClass(i, mp == p ? -1 : RankWide(mp), tally);
            if (!sampled) {
                s.Sample.store(hit, std::memory_order_relaxed);
                sampled = true;
            }
        }
        if ((skipped | found) != 0) Store(s.Visited.Word(w), seen | skipped | found);
        if ((w & 63) == 63) s.Publish(labelled, tally);
    }
    s.Publish(labelled, tally);
}

// Closes a level on one chunk: writes the level into the table for every position just labelled
// and clears the old frontier's words for reuse as the next level's.
void CloseChunk(TSearch& s, std::int64_t first, std::int64_t last) {
    for (std::int64_t w = first; w < last; ++w) {
        std::uint64_t bits = Load(s.Next->Word(w));
        Store(s.Frontier->Word(w), 0);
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

// Runs the search on the workers while the calling thread makes the reports.
class TBuildRun {
public:
    TBuildRun(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options)
        : search_(table), board_(board), reports_(reports), options_(options), pool_(WorkerCount(options.Threads)),
          tallies_(static_cast<std::size_t>(pool_.Size())) {}

    ~TBuildRun() {
        // Leaving early (cancelled, or a report raised): stop the workers before the state goes.
        search_.Stop.store(true);
        pool_.WaitQuietly();
    }

    TBuildSummary Run() {
        start_ = Clock::now();
        RunChunks([this](std::int64_t first, std::int64_t last, int) { ClearChunk(search_, first, last); });

        TBuildSummary summary;
        summary.ClearSeconds = Seconds(start_, Clock::now());
        search_.Table[GoalIndex] = 0;
        search_.Visited.Word(GoalIndex >> 6).fetch_or(std::uint64_t{1} << (GoalIndex & 63));
        search_.Visited.Word(BitsetWords - 1).fetch_or(PaddingBits);
        search_.Frontier->Word(GoalIndex >> 6).fetch_or(std::uint64_t{1} << (GoalIndex & 63));
        search_.Labelled = 1;
        summary.LevelCounts.push_back(1);
        std::int64_t frontierCount = 1;
        std::int32_t frontierHighest = GoalIndex;
        std::int32_t expandedHighest = GoalIndex;
        bool pulling = false;

        for (int level = 1; options_.LevelLimit <= 0 || level <= options_.LevelLimit; ++level) {
            level_ = level;
            search_.Level = static_cast<std::uint8_t>(level);
            search_.Sample = frontierHighest;
            const std::int64_t before = search_.Labelled.load();
            const std::int64_t open = PositionCount - before;
            pulling = pulling || open < PullRatio * frontierCount;
            const bool pull = pulling;
            for (auto& t : tallies_) t = TLevelTally{};
            const auto searchStart = Clock::now();
            RunChunks([this, pull](std::int64_t first, std::int64_t last, int worker) {
                TLevelTally& tally = tallies_[static_cast<std::size_t>(worker)];
                if (pull)
                    PullChunk(search_, first, last, tally);
                else
                    PushChunk(search_, first, last, tally);
            });
            const auto closeStart = Clock::now();
            RunChunks([this](std::int64_t first, std::int64_t last, int) { CloseChunk(search_, first, last); });
            summary.Timings.push_back({pull, Seconds(searchStart, closeStart), Seconds(closeStart, Clock::now())});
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
            reports_.SendLevelDone({level, search_.Labelled.load(), reported, PositionCount, Elapsed()});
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
    // Runs a phase: the workers take the chunks one after another and call `work(first, last,
    // worker)` on each, while this thread delivers reports and polls for cancellation. The pool
    // keeps its own copy of the task, so a phase left early by an exception stays safe to finish.
    template <class TChunkWork>
    void RunChunks(TChunkWork work) {
        search_.NextChunk = 0;
        pool_.Start([this, work](int worker) {
            std::int64_t first = 0, last = 0;
            while (search_.TakeChunk(first, last)) work(first, last, worker);
        });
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
            reports_.SendProgress({level_, nextReport_, 0, PositionCount, Elapsed()});
            nextReport_ += ProgressInterval;
        }
    }

    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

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

void TBuildReports::SendStart() {
    status_ = TBuildStatus{};
    status_.Total = PositionCount;
    OnBuildStart();
}

void TBuildReports::SendProgress(const TBuildStatus& status) {
    status_ = status;
    OnBuildProgress(ProgressText(status.Level, status.Labelled, status.Elapsed));
}

void TBuildReports::SendLevelDone(const TBuildStatus& status) {
    status_ = status;
    OnLevelDone(std::to_string(status.Level), std::to_string(status.LevelCount));
}

TBuildSummary BuildTable(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options) {
    reports.SendStart();
    TBuildRun run(table, board, reports, options);
    return run.Run();
}

}  // namespace kvorlan
