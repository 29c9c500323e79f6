#include "table/Builder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "puzzle/BitLayout.h"
#include "base/CpuLevel.h"
#include "puzzle/IndexWalker.h"
#include "puzzle/MoveRanker.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/WideMoves.h"
#include "base/WorkerPool.h"

namespace kvorlan {

// How the build keeps its state, and who may write what when.
//
// Three bitsets over the index range, one bit per position, beside the table:
//   Visited   push levels: both members of every class labelled so far (a class is a position and
//             its mirror across the diagonal c3-h8, which lie at the same distance). Pull levels
//             add, word by word as each is passed, every position that is no representative (the
//             member with the higher row-padded word) and the representatives found; the mirrors
//             of representatives found go to Next only, since they are no representatives and
//             a pull level never looks at them again.
//   Frontier  every position labelled on the previous level, both members of each class.
//   Next      during a push level, Visited as it was when the level began; during a pull level,
//             the positions labelled so far on this level. When the level closes it holds the
//             positions labelled on it, and becomes the next level's Frontier.
// The padding bits past the last index are set in Visited before level 1, so no phase takes them
// for positions: a push level finds them visited in Visited and in its copy in Next, so they
// never count as fresh, and a pull level finds them not open. The table's row for the last word
// is therefore written only below PositionCount.
//
// Phases run one at a time, each over all words in chunks taken from the worker pool's shared
// counter; the pool's wait between phases orders every write of one phase before every read of
// the next, so plain relaxed loads and stores suffice except where two workers may change one
// word within a phase:
//   clear     each worker fills its chunk of the table with 99 and zeroes its chunk's words of
//             the three bitsets.
//   push      reads Frontier and Next; sets bits of Visited anywhere with fetch_or (a class is the
//             labelling worker's when it is the one to set its representative's bit; the other
//             member's bit follows before the worker's chunk ends).
//   pull      reads Frontier; stores its own chunk's words of Visited (no other worker writes
//             them in a pull level); sets bits of Next anywhere with fetch_or, since mirrors lie
//             in other chunks.
//   close     per word, its own chunk only: the level's positions are Next (pull) or Visited
//             without Next (push); they are written to the table and stored in Next, and the old
//             Frontier word is overwritten with the snapshot the next level needs (Visited for a
//             push level, nothing for a pull level), becoming Next when the two are swapped.
// Once a level pulls, every later level does (the unlabelled positions only shrink), so a pull
// level's Visited, which holds more than the labelled positions, is never a push level's snapshot.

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

// How long the calling thread waits for the workers before it delivers reports and asks whether
// the build was cancelled.
constexpr std::chrono::milliseconds PollInterval{10};

// The pull direction serves a level when the unlabelled positions are fewer than this many times
// the frontier: it visits every unlabelled position and stops at its first successor on the
// frontier, while the push direction visits every successor of the frontier. Measured on the
// full build, the pull direction already pays at the widest level.
constexpr std::int64_t PullRatio = 2;

// Indices and the bit numbers made from them fit the types used for them.
static_assert(BitsetWords * 64 >= PositionCount && BitsetWords * 64 - PositionCount < 64);
static_assert(BitsetWords * 64 <= std::int64_t{INT32_MAX} + 1, "w * 64 + bit must fit an int32");
static_assert(PaddingBits != 0, "the last word has padding bits, which Visited holds from the start");

// Bitsets are allocated in whole huge pages and the kernel is asked to back them so: the probes
// land all over the bitsets, and with ordinary 4 KiB pages nearly every probe would also miss the
// address translation cache.
constexpr std::size_t BitsetBytes = WholeHugePages(BitsetWords * 8);

struct TFreeWords {
    void operator()(std::atomic<std::uint64_t>* words) const { std::free(words); }
};

// One bit per position, updated by several workers at once. Made uncleared: the clear phase
// zeroes it, each worker its own chunks, so that the pages are first touched in parallel.
class TBitset {
public:
    TBitset() : words_(Allocate()) {}
    std::atomic<std::uint64_t>& Word(std::int64_t w) { return words_[static_cast<std::size_t>(w)]; }
    bool Test(std::int32_t i) const {
        return (words_[static_cast<std::size_t>(i >> 6)].load(std::memory_order_relaxed) >> (i & 63) & 1) != 0;
    }
    // Sets the bit of position `i`; several workers may set bits of one word.
    bool Claim(std::int32_t i) {
        const std::uint64_t bit = std::uint64_t{1} << (i & 63);
        return (words_[static_cast<std::size_t>(i >> 6)].fetch_or(bit, std::memory_order_relaxed) & bit) == 0;
    }

private:
    static std::atomic<std::uint64_t>* Allocate() {
        return static_cast<std::atomic<std::uint64_t>*>(AllocateHugePages(BitsetBytes));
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

// The state of one build shared by the calling thread and the workers; the opening block says
// what the bitsets hold. Only representatives are expanded.
struct TSearch {
    TBuf& Table;
    TBitset Visited;
    TBitset* Frontier;
    TBitset* Next;
    TBitset A, B;
    std::atomic<std::int64_t> Labelled{0};  // positions labelled, the goal included
    std::atomic<std::int32_t> Sample{-1};   // a position of the current frontier, for the board
    std::uint8_t Level = 0;                 // the level being labelled

    explicit TSearch(TBuf& table) : Table(table), Frontier(&A), Next(&B) {}

    // Notes in the tally a class just labelled, whose members are `representative` and `other`
    // (-1 when the position is its own mirror), and returns the class's size.
    static int Tally(std::int32_t representative, std::int32_t other, TLevelTally& tally) {
        tally.Highest = std::max({tally.Highest, representative, other});
        return other < 0 ? 1 : 2;
    }

    // Adds a worker's count of newly labelled positions to the shared count that the progress
    // reports follow and to the worker's tally, and starts the count afresh.
    void Publish(std::int64_t& labelled, TLevelTally& tally) {
        Labelled.fetch_add(labelled, std::memory_order_relaxed);
        tally.Count += labelled;
        labelled = 0;
    }
};

// The level searches are written once, as bodies inlined into one function per instruction set:
// the baseline the whole program is compiled for, and on x86-64-v3 processors (AVX2, BMI1/2,
// LZCNT, MOVBE) a second copy whose index arithmetic and bit scans use the newer instructions. Only the
// body and what the compiler inlines into it are compiled twice; every function it calls out of
// line stays the baseline's, so nothing the baseline program runs holds a newer instruction.
// Each copy is flattened, every call inside it inlined down to the functions of other files, so
// that the move generation and the ranking, templates shared by both copies, are compiled into
// each with its own instructions rather than called as one baseline copy.
#define KVORLAN_LEVEL_LOOP inline
#define KVORLAN_BASELINE_LOOP __attribute__((flatten))
#if defined(__x86_64__) && defined(__GNUC__)
#define KVORLAN_HAS_V3_LOOPS 1
#define KVORLAN_V3_LOOP __attribute__((flatten, target("arch=x86-64-v3")))
#endif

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

// Bits to be set in a bitset that other workers may set bits of too, collected and set a batch
// at a time: they lie all over the bitset, and each atomic update waits for its word, so the words
// of a batch are fetched together first instead of one wait after another. Measured with fourteen
// workers: the pull levels a twelfth faster, the push levels a twentieth; no change with one. A
// worker flushes its bits before its chunk ends, so they are all set when the phase is.
class TPendingBits {
public:
    explicit TPendingBits(TBitset& bits) : bits_(bits) {}
    void Add(std::int32_t i) {
        pending_[static_cast<std::size_t>(count_++)] = i;
        if (count_ == Batch) Flush();
    }
    void Flush() {
        for (int k = 0; k < count_; ++k) __builtin_prefetch(&bits_.Word(pending_[static_cast<std::size_t>(k)] >> 6), 1);
        for (int k = 0; k < count_; ++k) bits_.Claim(pending_[static_cast<std::size_t>(k)]);
        count_ = 0;
    }

private:
    static constexpr int Batch = 32;
    TBitset& bits_;
    std::array<std::int32_t, Batch> pending_{};
    int count_ = 0;
};

// Claims the class of the successor `succ` of index `j`, whose visited bit was found clear: the
// worker that sets the representative's bit has labelled the class, and sets the other member's
// bit too, through `others`, later in its chunk. Until then a probe of the other member finds it
// clear, and its claim fails on the representative's bit. Returns the number of positions
// labelled (0 when another worker was first).
inline int ClaimClass(TSearch& s, std::int32_t j, TWide succ, TLevelTally& tally, TPendingBits& others) {
    const TWide mirror = MirrorWide(succ);
    if (mirror == succ) return s.Visited.Claim(j) ? TSearch::Tally(j, -1, tally) : 0;
    const std::int32_t m = RankWide(mirror);
    const bool own = succ < mirror;
    const std::int32_t representative = own ? j : m;
    const std::int32_t other = own ? m : j;
    if (!s.Visited.Claim(representative)) return 0;
    others.Add(other);
    return TSearch::Tally(representative, other, tally);
}

// Labels the unlabelled successors of the frontier's representatives in one chunk (the push
// direction). The visited bits of one piece's successors are gathered first, with no branch on
// each, and only the clear ones are claimed atomically; a claim finds out whether another worker,
// or an earlier claim of this one, was first. The probes are not prefetched: successors of
// neighbouring indices lie at neighbouring indices, so most find their word in the cache, and
// computing a piece's targets ahead to prefetch them made the pull direction slower.
KVORLAN_LEVEL_LOOP void PushChunkBody(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    std::int64_t labelled = 0;
    TMoveRanker ranker;
    TIndexWalker walker;
    const std::atomic<std::uint64_t>* visited = &s.Visited.Word(0);
    TPendingBits others(s.Visited);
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
                // Bit b of `open`: the successor on bit b was not visited when probed.
                std::array<std::int32_t, 64> index;
                TWide open = 0;
                ranker.ForEachRank(targets, [&](int b, std::int32_t j) {
                    index[static_cast<std::size_t>(b)] = j;
                    const std::uint64_t word = visited[j >> 6].load(std::memory_order_relaxed);
                    open |= (~word >> (j & 63) & 1) << b;
                    return false;
                });
                while (open != 0) {
                    const int b = PopLowest(open);
                    labelled += ClaimClass(s, index[static_cast<std::size_t>(b)], rest | TWide{1} << b, tally, others);
                }
                return false;
            });
        }
        if ((w & 63) == 63) s.Publish(labelled, tally);
    }
    others.Flush();
    s.Publish(labelled, tally);
}

// Labels the unlabelled positions of one chunk that have a successor on the frontier (the pull
// direction): each representative looks through its successors and stops at the first on the
// frontier. Positions found to be no representative are marked visited, so that later levels
// pass over them. The chunk's words of Visited belong to this worker alone; Next also receives
// mirrors from other chunks, so its words are set with fetch_or, one per word for the
// representatives found.
KVORLAN_LEVEL_LOOP void PullChunkBody(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    std::int64_t labelled = 0;
    TMoveRanker ranker;
    TIndexWalker walker;
    const std::atomic<std::uint64_t>* frontier = &s.Frontier->Word(0);
    TPendingBits mirrors(*s.Next);
    // Each move carries one piece, so a position with more pieces outside the goal corner than
    // the level lies farther out and is passed over unexamined (it stays open). This only matters
    // below level 9, where no automatic choice pulls: it keeps a pull forced near the goal from
    // generating the moves of all the positions, nearly every one of which lies far out.
    const TWide outside = ~UnrankWide(GoalIndex);
    const bool bounded = s.Level < PieceCount;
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
            if (bounded && std::popcount(p & outside) > s.Level) continue;
            // The frontier bits of one piece's successors are gathered with no branch on each,
            // and the search stops after the first piece that reaches the frontier. The steps of
            // all pieces come first and the jump sequences are followed only when no step
            // reaches it: following every jump first made the pull levels a sixth slower.
            ranker.SetPosition(p);
            const bool hit = ForEachPieceMovesStepsFirst(p, [&](TWide rest, TWide targets) {
                ranker.SetPiece(std::countr_zero(p & ~rest));
                std::uint64_t any = 0;
                ranker.ForEachRank(targets, [&](int, std::int32_t j) {
                    any |= frontier[j >> 6].load(std::memory_order_relaxed) >> (j & 63);
                    return false;
                });
                return (any & 1) != 0;
            });
            if (!hit) continue;
            found |= std::uint64_t{1} << b;
            const std::int32_t other = mp == p ? -1 : RankWide(mp);
            if (other >= 0) mirrors.Add(other);
            labelled += TSearch::Tally(i, other, tally);
            if (!sampled) {
                ForEachSuccessorIndex(p, ranker, [&](std::int32_t j) {
                    if (!s.Frontier->Test(j)) return false;
                    s.Sample.store(j, std::memory_order_relaxed);
                    return true;
                });
                sampled = true;
            }
        }
        if ((skipped | found) != 0) Store(s.Visited.Word(w), seen | skipped | found);
        if (found != 0) s.Next->Word(w).fetch_or(found, std::memory_order_relaxed);
        if ((w & 63) == 63) s.Publish(labelled, tally);
    }
    mirrors.Flush();
    s.Publish(labelled, tally);
}

using TChunkSearch = void (*)(TSearch&, std::int64_t, std::int64_t, TLevelTally&);

// The two searches compiled for one instruction set.
struct TLevelLoops {
    TChunkSearch Push;
    TChunkSearch Pull;
};

KVORLAN_BASELINE_LOOP void PushChunk(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    PushChunkBody(s, first, last, tally);
}
KVORLAN_BASELINE_LOOP void PullChunk(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    PullChunkBody(s, first, last, tally);
}
#ifdef KVORLAN_HAS_V3_LOOPS
KVORLAN_V3_LOOP void PushChunkV3(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    PushChunkBody(s, first, last, tally);
}
KVORLAN_V3_LOOP void PullChunkV3(TSearch& s, std::int64_t first, std::int64_t last, TLevelTally& tally) {
    PullChunkBody(s, first, last, tally);
}
#endif

// The loops for a request, resolved to the ones this processor runs. Asking for x86-64-v3 loops on
// a processor without them is an error, not a crash on the first instruction it lacks.
TLevelLoops ChooseLoops(TLoopCode code) {
    if (code == TLoopCode::Automatic) code = LoopCodeRuns(TLoopCode::X86_64_V3) ? TLoopCode::X86_64_V3 : TLoopCode::Baseline;
    if (!LoopCodeRuns(code)) throw std::invalid_argument("kvorlan::ChooseLoops");
#ifdef KVORLAN_HAS_V3_LOOPS
    if (code == TLoopCode::X86_64_V3) return {PushChunkV3, PullChunkV3};
#endif
    return {PushChunk, PullChunk};
}

// Closes a level on one chunk: finds the positions labelled on it (`pushed`: the level pushed),
// writes the level into the table for each and leaves them in Next, and overwrites the old
// frontier's words with what the next level expects in Next (`nextPushes`: it will push).
void CloseChunk(TSearch& s, std::int64_t first, std::int64_t last, bool pushed, bool nextPushes) {
    for (std::int64_t w = first; w < last; ++w) {
        const std::uint64_t visited = Load(s.Visited.Word(w));
        std::uint64_t bits = Load(s.Next->Word(w));
        if (pushed) {
            bits = visited & ~bits;
            Store(s.Next->Word(w), bits);
        }
        Store(s.Frontier->Word(w), nextPushes ? visited : 0);
        std::uint8_t* row = s.Table.Data() + w * 64;
        for (; bits != 0; bits &= bits - 1) row[std::countr_zero(bits)] = s.Level;
    }
}

// Fills a chunk of the table with 99 and clears the chunk's words of the three bitsets.
void ClearChunk(TSearch& s, std::int64_t first, std::int64_t last) {
    const std::int64_t begin = first * 64;
    const std::int64_t end = std::min<std::int64_t>(last * 64, PositionCount);
    std::fill(s.Table.Data() + begin, s.Table.Data() + end, Unreached);
    for (TBitset* bits : {&s.Visited, &s.A, &s.B})
        for (std::int64_t w = first; w < last; ++w) Store(bits->Word(w), 0);
}

// Runs the search on the workers while the calling thread makes the reports.
class TBuildRun {
public:
    TBuildRun(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options)
        : search_(table), board_(board), reports_(reports), options_(options), loops_(ChooseLoops(options.Code)),
          pool_(WorkerCount(options.Threads)),
          tallies_(static_cast<std::size_t>(pool_.Size())) {}

    TBuildSummary Run() {
        start_ = Clock::now();
        RunPhase([this](std::int64_t first, std::int64_t last, int) { ClearChunk(search_, first, last); });

        TBuildSummary summary;
        summary.ClearSeconds = Elapsed();
        // Level 0, the goal, as a closed level leaves it: labelled in the table and Visited, the
        // padding set, the frontier, and for a level 1 that pushes Visited's snapshot in Next (a
        // pull level starts with Next empty).
        search_.Table[GoalIndex] = 0;
        search_.Visited.Claim(GoalIndex);
        search_.Visited.Word(BitsetWords - 1).fetch_or(PaddingBits);
        search_.Frontier->Claim(GoalIndex);
        bool pull = PullsAt(1, false, 0);
        if (!pull) {
            Store(search_.Next->Word(GoalIndex >> 6), Load(search_.Visited.Word(GoalIndex >> 6)));
            Store(search_.Next->Word(BitsetWords - 1), Load(search_.Visited.Word(BitsetWords - 1)));
        }
        search_.Labelled = 1;
        summary.LevelCounts.push_back(1);
        std::int32_t frontierHighest = GoalIndex;
        std::int32_t expandedHighest = GoalIndex;

        for (int level = 1; options_.LevelLimit <= 0 || level <= options_.LevelLimit; ++level) {
            level_ = level;
            search_.Level = static_cast<std::uint8_t>(level);
            search_.Sample = frontierHighest;
            for (auto& t : tallies_) t = TLevelTally{};
            const auto searchStart = Clock::now();
            RunPhase([this, pull](std::int64_t first, std::int64_t last, int worker) {
                TLevelTally& tally = tallies_[static_cast<std::size_t>(worker)];
                (pull ? loops_.Pull : loops_.Push)(search_, first, last, tally);
            });
            std::int64_t count = 0;
            std::int32_t highest = -1;
            for (const auto& t : tallies_) {
                count += t.Count;
                highest = std::max(highest, t.Highest);
            }
            const bool nextPull = PullsAt(level + 1, pull, count);
            const auto closeStart = Clock::now();
            RunPhase([this, pull, nextPull](std::int64_t first, std::int64_t last, int) {
                CloseChunk(search_, first, last, !pull, !nextPull);
            });
            summary.Timings.push_back({pull, Seconds(searchStart, closeStart), Seconds(closeStart, Clock::now())});
            std::swap(search_.Frontier, search_.Next);
            expandedHighest = frontierHighest;
            Deliver();
            const std::int64_t reported = level == 1 ? count + 1 : count;
            reports_.SendLevelDone({level, search_.Labelled.load(), reported, PositionCount, Elapsed()});
            if (count == 0) break;
            summary.LevelCounts.push_back(count);
            frontierHighest = highest;
            pull = nextPull;
        }
        summary.LastIndex = expandedHighest;
        MaskToBoard(UnrankMask(expandedHighest), board_);
        return summary;
    }

private:
    // Whether level `level` pulls, after a level that pulled or not (`pulled`) and labelled
    // `count` positions. The options' first pull level decides when given; otherwise the first
    // level to pull is the first whose frontier is large beside the unlabelled positions.
    bool PullsAt(int level, bool pulled, std::int64_t count) const {
        if (options_.PullFrom > 0) return level >= options_.PullFrom;
        const std::int64_t open = PositionCount - search_.Labelled.load();
        return pulled || open < PullRatio * count;
    }

    // Runs a phase over every word of the bitsets on the pool's chunk loop, `work(first, last,
    // worker)` on each chunk, while this thread delivers the reports and asks whether the build was
    // cancelled; a cancel stops the workers at their next chunk and leaves as TBuildCancelled.
    template <class TChunkWork>
    void RunPhase(TChunkWork work) {
        pool_.ForEachChunk(
            BitsetWords, ChunkWords, work,
            [this](std::int64_t) {
                if (level_ > 0) Deliver();
                if (reports_.Cancelled()) throw TBuildCancelled();
            },
            PollInterval);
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

    double Elapsed() const { return Seconds(start_, Clock::now()); }

    TSearch search_;
    TBoard& board_;
    TBuildReports& reports_;
    TBuildOptions options_;
    TLevelLoops loops_;
    TWorkerPool pool_;
    std::vector<TLevelTally> tallies_;
    Clock::time_point start_;
    int level_ = 0;
    std::int64_t nextReport_ = ProgressInterval;
};

}  // namespace

bool LoopCodeRuns(TLoopCode code) {
    if (code != TLoopCode::X86_64_V3) return true;
#ifdef KVORLAN_HAS_V3_LOOPS
    return CpuHasX86_64_V3();
#else
    return false;
#endif
}

void TBuildReports::SendStart() {
    status_ = TBuildStatus{};
    status_.Total = PositionCount;
    OnBuildStart();
}

void TBuildReports::SendProgress(const TBuildStatus& status) {
    status_ = status;
    OnBuildProgress(status_);
}

void TBuildReports::SendLevelDone(const TBuildStatus& status) {
    status_ = status;
    OnLevelDone(status_);
}

TBuildSummary BuildTable(TBuf& table, TBoard& board, TBuildReports& reports, const TBuildOptions& options) {
    reports.SendStart();
    TBuildRun run(table, board, reports, options);
    return run.Run();
}

}  // namespace kvorlan
