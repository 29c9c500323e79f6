#include "BaseScan.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>

#include "table/Builder.h"
#include "base/Checksum.h"
#include "puzzle/IndexWalker.h"
#include "puzzle/MoveGen.h"
#include "puzzle/MoveRanker.h"
#include "puzzle/BitLayout.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/WideMoves.h"
#include "base/WorkerPool.h"

namespace kvorlan::cli {

namespace {

// Positions a worker takes at a time; small enough to share the work evenly, large enough to keep
// the shared counter cold.
constexpr std::int64_t Chunk = 1 << 16;
static_assert(Chunk % 64 == 0, "a chunk holds whole words of the marks");

// Positions read into a buffer at a time by a pass in index order: large enough that the calls
// cost little, small enough to stay in a core's cache.
constexpr std::int64_t ReadChunk = 1 << 18;

// Every PrefetchEvery-th position of the walk asks for the bytes PrefetchAhead places past each of
// its successors above it. The successors by a move of one of the five lowest pieces lie in other
// blocks of indices, and the walk goes through each of them about as fast as through its own: one
// request per line ahead lets their values arrive in time (without, a quarter of the walk's time
// went on reading them).
constexpr std::int64_t PrefetchEvery = 64;
constexpr std::int64_t PrefetchAhead = 128;

// One bit per position: those that the walk could not prove sound, judged one by one afterwards.
class TSuspects {
public:
    TSuspects() : words_(static_cast<std::size_t>((PositionCount + 63) / 64)) {}
    void Mark(std::int32_t index) {
        words_[static_cast<std::size_t>(index) / 64].fetch_or(std::uint64_t{1} << (index % 64), std::memory_order_relaxed);
    }
    // The marks of positions [64 k, 64 k + 64); read once every walk has ended.
    std::uint64_t Word(std::int64_t k) const { return words_[static_cast<std::size_t>(k)].load(std::memory_order_relaxed); }

private:
    std::vector<std::atomic<std::uint64_t>> words_;
};

// True when position `index` holding `value` is judged by its moves: a value that is no level,
// or a 0 anywhere but on the goal corner, is a fault whatever the successors hold.
constexpr bool JudgedByMoves(std::int32_t index, int value) {
    return index == GoalIndex ? value == 0 : IsLevel(value) && value != 0;
}

// What the value of a successor above tells of a position at a level: a value one level nearer
// (Nearer), one more than a level away (Far), or nothing, for a value within a level of it or no
// level at all. One load per successor in place of three compares and their branches, the
// nearer one taken at random.
enum : std::uint8_t { Nearer = 1, Far = 2 };
using TSuccessorKinds = std::array<std::array<std::uint8_t, 256>, UnknownDistance>;
constexpr TSuccessorKinds MakeSuccessorKinds() {
    TSuccessorKinds kinds{};
    for (int d = 0; d < UnknownDistance; ++d)
        for (int v = 0; v < UnknownDistance; ++v)
            kinds[static_cast<std::size_t>(d)][static_cast<std::size_t>(v)] = v + 1 == d ? Nearer : v + 1 < d || v > d + 1 ? Far : 0;
    return kinds;
}
constexpr TSuccessorKinds SuccessorKinds = MakeSuccessorKinds();

// The bits of the row-padded word above bit `b`.
constexpr TWide BitsAbove(int b) { return ~((TWide{2} << b) - 1); }

// The positions of one worker's chunk in increasing order. Moves can be played backwards, so each
// pair of positions a move apart is one edge, and a move that takes a piece to a higher square
// leads to a higher index. The walk checks each edge once, from its lower end: both ends must lie
// within one level of each other. A position must also have a successor one level nearer, and
// most find one among those above them (the goal corner holds the highest squares); the others
// look below. That is half the ranks and reads of judging every position by all its moves. What
// the walk cannot prove sound, it marks for the full verdict.
//
// On a table that holds the same value at every position and its mirror (`mirrored`), the walk
// ranks and reads the successors of representatives only (a representative's mirror is no lower
// word than itself, as in the builder) and marks every position it puts at fault together with
// its mirror, halving the work. No fault is missed so:
// - An edge {u, v} and its mirror {mu, mv} hold the same pair of values. The lowest word x of the
//   four is a representative (its mirror is one of the four), and the lower end of its edge (a
//   move to a higher square raises both the word and the index). The mirror may turn a move up
//   into a move down, so x holds the value of either end. If that value is judged by its moves, x
//   checks the edge; if it is a level but a fault of its own, CheckAbove checks it from x. Either
//   way a far edge marks both its ends and their mirrors, and so u and v.
// - A position and its mirror have the mirrored successors with the same values, so they have a
//   successor one level nearer both or neither; the representative finds out and marks both.
// - The value of each position is still looked at, and every position whose value is a level but
//   a fault of its own is marked; CheckAbove runs from each such position as before.
class TLevelWalk {
public:
    TLevelWalk(const std::uint8_t* data, TSuspects& suspects, bool mirrored = false)
        : data_(data), suspects_(suspects), mirrored_(mirrored) {}

    // Checks the edges above position `index` and that it has a successor one level nearer,
    // marking what is at fault. A position whose value is no level takes no part in any edge; one
    // whose value is a fault of its own but a level is marked, and its edges are checked after
    // the walk (CheckAbove).
    // With `Prefetch`, also asks for the bytes PrefetchAhead places past each successor above.
    template <bool Prefetch>
    void Walk(std::int32_t index) {
        const int d = data_[index];
        if (!JudgedByMoves(index, d)) {
            if (IsLevel(d)) suspects_.Mark(index);
            return;
        }
        // The incremental ranker, as the builder uses it: a full rank per successor took half the
        // scan. The successors' values are read as they are ranked: storing their indices to read
        // them a few positions later cost more than it saved.
        const TWide w = walker_.MoveTo(index);
        if (mirrored_ && MirrorWide(w) < w) return;
        const std::uint8_t* kinds = SuccessorKinds[static_cast<std::size_t>(d)].data();
        unsigned found = d == 0 ? Nearer : 0;  // the goal corner needs no nearer successor
        ranker_.SetPosition(w);
        ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
            const int from = std::countr_zero(w & ~rest);
            TWide above = targets & BitsAbove(from);
            if (above == 0) return false;
            ranker_.SetPiece(from);
            do {
                const std::int32_t j = ranker_.RankAbove(PopLowest(above));
                // The address may lie past the table's end, where a prefetch does nothing; it is
                // made as a number so that no pointer leaves the table.
                if constexpr (Prefetch)
                    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(data_ + j) + PrefetchAhead));
                found |= kinds[data_[j]];
            } while (above != 0);
            return false;
        });
        if ((found & Far) != 0) [[unlikely]]
            MarkFar(index, w, d);
        else if (found == 0 && !NearerBelow(w, d))
            MarkWithMirror(index, w);
    }

    // Marks every position above `index` (a 0 off the goal corner, or the goal corner at another
    // level) that it puts at fault by being more than one level from it.
    void CheckAbove(std::int32_t index) {
        const int d = data_[index];
        const TWide w = walker_.MoveTo(index);
        ranker_.SetPosition(w);
        ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
            const int from = std::countr_zero(w & ~rest);
            ranker_.SetPiece(from);
            return ranker_.ForEachRank(targets & BitsAbove(from), [&](int b, std::int32_t j) {
                const int v = data_[j];
                if (JudgedByMoves(j, v) && (v + 1 < d || v > d + 1)) MarkWithMirror(j, rest | TWide{1} << b);
                return false;
            });
        });
    }

private:
    // Marks position `w` at index `index`, and on a mirrored table its mirror too.
    void MarkWithMirror(std::int32_t index, TWide w) {
        suspects_.Mark(index);
        if (!mirrored_) return;
        const TWide m = MirrorWide(w);
        if (m != w) suspects_.Mark(RankWide(m));
    }

    // Marks position `w` at index `index` and level `d`, and every position above it more than a
    // level away.
    void MarkFar(std::int32_t index, TWide w, int d) {
        MarkWithMirror(index, w);
        ranker_.SetPosition(w);
        ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
            const int from = std::countr_zero(w & ~rest);
            ranker_.SetPiece(from);
            return ranker_.ForEachRank(targets & BitsAbove(from), [&](int b, std::int32_t j) {
                if ((SuccessorKinds[static_cast<std::size_t>(d)][data_[j]] & Far) != 0)
                    MarkWithMirror(j, rest | TWide{1} << b);
                return false;
            });
        });
    }

    // True when a successor below position `w`, at level `d`, holds d - 1.
    bool NearerBelow(TWide w, int d) {
        const int wanted = d - 1;
        ranker_.SetPosition(w);
        return ForEachPieceMovesStepsFirst(w, [&](TWide rest, TWide targets) {
            const int from = std::countr_zero(w & ~rest);
            ranker_.SetPiece(from);
            return ranker_.ForEachRank(targets & ~BitsAbove(from),
                                       [&](int, std::int32_t j) { return data_[j] == wanted; });
        });
    }

    const std::uint8_t* data_;
    TSuspects& suspects_;
    bool mirrored_;
    TIndexWalker walker_;
    TMoveRanker ranker_;
};

// Adds the verdict `v` on position `index` to `part`, keeping up to `samplesPerFault` of each
// fault. Each worker's positions come in increasing order, so its first samples are its lowest.
inline void Tally(TCheckReport& part, std::int32_t index, const TLevelVerdict& v, std::size_t samplesPerFault) {
    if (v.Fault == TLevelFault::None) return;
    if (part.Faults[static_cast<std::size_t>(v.Fault)]++ < samplesPerFault) part.Samples.push_back({index, v});
}

// Walks the positions [begin, end) of the table at `data`, counting their values into `part`
// with the faults of the values themselves, and marking in `suspects` what it cannot prove sound.
inline void CheckChunkBody(const std::uint8_t* data, std::int64_t begin, std::int64_t end, TCheckReport& part,
                           std::size_t samplesPerFault, TSuspects& suspects, bool mirrored) {
    TLevelWalk walk(data, suspects, mirrored);
    for (std::int64_t i = begin; i < end; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const std::uint8_t d = data[i];
        ++part.Histogram[d];
        if (!JudgedByMoves(index, d)) Tally(part, index, JudgeLevel(index, d, nullptr, 0), samplesPerFault);
        if (i % PrefetchEvery == 0)
            walk.Walk<true>(index);
        else
            walk.Walk<false>(index);
    }
}

// The chunk's walk compiled once for the baseline processor the program is built for and, on
// x86-64, a second time for x86-64-v3 (BMI2, LZCNT, AVX2) with everything it calls inlined, as
// the builder's level loops are: the move generation and the ranking are mostly bit scans.
using TCheckChunk = void (*)(const std::uint8_t*, std::int64_t, std::int64_t, TCheckReport&, std::size_t, TSuspects&,
                             bool);

__attribute__((flatten)) void CheckChunkBaseline(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                                 TCheckReport& part, std::size_t samplesPerFault, TSuspects& suspects,
                                                 bool mirrored) {
    CheckChunkBody(data, begin, end, part, samplesPerFault, suspects, mirrored);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((flatten, target("arch=x86-64-v3"))) void CheckChunkV3(const std::uint8_t* data, std::int64_t begin,
                                                                     std::int64_t end, TCheckReport& part,
                                                                     std::size_t samplesPerFault, TSuspects& suspects,
                                                                     bool mirrored) {
    CheckChunkBody(data, begin, end, part, samplesPerFault, suspects, mirrored);
}
#endif

// The walk this processor runs best.
TCheckChunk CheckChunkCode() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (LoopCodeRuns(TLoopCode::X86_64_V3)) return CheckChunkV3;
#endif
    return CheckChunkBaseline;
}

// True when the table at `data` holds the same value at every position and its mirror. The
// workers stop once one finds a pair that differs.
bool IsMirrored(const std::uint8_t* data, TWorkerPool& pool) {
    std::atomic<bool> mirrored{true};
    pool.ForEachChunk(PositionCount, Chunk, [&](std::int64_t begin, std::int64_t end, int) {
        TIndexWalker walker;
        for (std::int64_t i = begin; i < end && mirrored.load(std::memory_order_relaxed); ++i) {
            const TWide w = walker.MoveTo(static_cast<std::int32_t>(i));
            const TWide m = MirrorWide(w);
            if (m > w && data[i] != data[RankWide(m)]) mirrored.store(false, std::memory_order_relaxed);
        }
    });
    return mirrored.load();
}

// Adds the values of the `size` bytes at `data` to `histogram`. Four counts per value, taken in
// turn: a table holds long runs of one value, and a single count waits on its own last increment
// at every byte (stats took three times as long so).
void CountInto(THistogram& histogram, const std::uint8_t* data, std::size_t size) {
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    static_assert(ReadChunk <= std::int64_t{UINT32_MAX}, "a piece's counts fit in 32 bits");
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        ++counts[0][data[i]];
        ++counts[1][data[i + 1]];
        ++counts[2][data[i + 2]];
        ++counts[3][data[i + 3]];
    }
    for (; i < size; ++i) ++counts[0][data[i]];
    for (std::size_t v = 0; v < histogram.size(); ++v) histogram[v] += counts[0][v] + counts[1][v] + counts[2][v] + counts[3][v];
}

}  // namespace

int HighestLevel(const THistogram& histogram) {
    int highest = -1;
    for (int v = 0; v < UnknownDistance; ++v)
        if (histogram[static_cast<std::size_t>(v)] > 0) highest = v;
    return highest;
}

std::uint64_t TCheckReport::FaultTotal() const {
    std::uint64_t n = 0;
    for (int f = 1; f < LevelFaultCount; ++f) n += Faults[static_cast<std::size_t>(f)];
    return n;
}

TValueCounts CountValues(const TBaseView& base, int threads) {
    base.RequireComplete();
    const int n = WorkerCount(threads);
    std::vector<THistogram> parts(static_cast<std::size_t>(n), THistogram{});
    std::vector<std::vector<std::uint8_t>> buffers(static_cast<std::size_t>(base.Data() == nullptr ? n : 0),
                                                   std::vector<std::uint8_t>(ReadChunk));
    // Each piece's checksum, joined in file order once all are read.
    std::vector<std::uint32_t> checksums(static_cast<std::size_t>((PositionCount + ReadChunk - 1) / ReadChunk));
    TWorkerPool pool(n);
    pool.ForEachChunk(PositionCount, ReadChunk, [&](std::int64_t begin, std::int64_t end, int worker) {
        const auto size = static_cast<std::size_t>(end - begin);
        // A view in memory is read where it lies.
        const std::uint8_t* data = base.Data() + begin;
        if (base.Data() == nullptr) {
            std::uint8_t* buffer = buffers[static_cast<std::size_t>(worker)].data();
            base.Read(static_cast<std::uint64_t>(begin), size, buffer);
            data = buffer;
        }
        CountInto(parts[static_cast<std::size_t>(worker)], data, size);
        checksums[static_cast<std::size_t>(begin / ReadChunk)] = Crc32c(0, data, size);
    });
    TValueCounts total;
    for (const THistogram& h : parts)
        for (std::size_t v = 0; v < total.Histogram.size(); ++v) total.Histogram[v] += h[v];
    for (std::size_t k = 0; k < checksums.size(); ++k) {
        const std::int64_t size = std::min(ReadChunk, PositionCount - static_cast<std::int64_t>(k) * ReadChunk);
        total.Checksum = Crc32cCombine(total.Checksum, checksums[k], static_cast<std::uint64_t>(size));
    }
    return total;
}

std::vector<std::int32_t> FirstWithValue(const TBaseView& base, std::uint8_t value, std::size_t limit) {
    std::vector<std::int32_t> found;
    std::vector<std::uint8_t> buffer(ReadChunk);
    const auto end = static_cast<std::int64_t>(std::min<std::uint64_t>(base.Size(), static_cast<std::uint64_t>(PositionCount)));
    for (std::int64_t begin = 0; found.size() < limit && begin < end; begin += ReadChunk) {
        const auto size = static_cast<std::size_t>(std::min(ReadChunk, end - begin));
        base.Read(static_cast<std::uint64_t>(begin), size, buffer.data());
        const std::uint8_t* data = buffer.data();
        for (const std::uint8_t* p = data; found.size() < limit && p < data + size; ++p) {
            p = static_cast<const std::uint8_t*>(std::memchr(p, value, static_cast<std::size_t>(data + size - p)));
            if (p == nullptr) break;
            found.push_back(static_cast<std::int32_t>(begin + (p - data)));
        }
    }
    return found;
}

TCheckReport CheckLevels(const TBaseView& base, int threads, std::size_t samplesPerFault,
                         const TScanProgress& progress) {
    base.RequireComplete();
    base.ExpectScan();
    const int n = WorkerCount(threads);
    std::vector<TCheckReport> parts(static_cast<std::size_t>(n));
    const std::uint8_t* data = base.Data();

    const auto chunk = CheckChunkCode();
    TSuspects suspects;
    TWorkerPool pool(n);
    // A table that is not mirrored, damaged or not, is walked in full, as every position.
    const bool mirrored = IsMirrored(data, pool);
    pool.ForEachChunk(
        PositionCount, Chunk,
        [&](std::int64_t begin, std::int64_t end, int worker) {
            chunk(data, begin, end, parts[static_cast<std::size_t>(worker)], samplesPerFault, suspects, mirrored);
        },
        [&](std::int64_t done) {
            if (progress) progress(static_cast<double>(done) / PositionCount);
        },
        std::chrono::milliseconds(100));
    // The edges above the positions whose value is a level but a fault of its own. A 0 off the
    // goal corner puts a neighbour at fault only if it holds 2 or more; a file of zeros, or of
    // zeros and ones, needs no such pass.
    std::uint64_t aboveOne = 0;
    for (const TCheckReport& part : parts)
        for (int v = 2; v < UnknownDistance; ++v) aboveOne += part.Histogram[static_cast<std::size_t>(v)];
    const bool zeros = aboveOne > 0;
    pool.ForEachChunk(PositionCount, Chunk, [&](std::int64_t begin, std::int64_t end, int) {
        TLevelWalk walk(data, suspects, mirrored);
        for (std::int64_t k = begin / 64; k < (end + 63) / 64; ++k) {
            for (std::uint64_t marks = suspects.Word(k); marks != 0; marks &= marks - 1) {
                const auto index = static_cast<std::int32_t>(k * 64 + std::countr_zero(marks));
                const int d = data[index];
                if (JudgedByMoves(index, d) || !IsLevel(d)) continue;
                if (index == GoalIndex || zeros) walk.CheckAbove(index);
            }
        }
    });
    // The full verdict, by all its moves, on every position marked that its value alone did not
    // fault. The faults of values and those of moves are of different kinds, so each kind's
    // samples still come from one pass in increasing order.
    pool.ForEachChunk(PositionCount, Chunk, [&](std::int64_t begin, std::int64_t end, int worker) {
        TCheckReport& part = parts[static_cast<std::size_t>(worker)];
        for (std::int64_t k = begin / 64; k < (end + 63) / 64; ++k) {
            for (std::uint64_t marks = suspects.Word(k); marks != 0; marks &= marks - 1) {
                const auto index = static_cast<std::int32_t>(k * 64 + std::countr_zero(marks));
                if (JudgedByMoves(index, data[index])) Tally(part, index, JudgePosition(index, base), samplesPerFault);
            }
        }
    });

    TCheckReport report;
    for (const TCheckReport& part : parts) {
        for (std::size_t v = 0; v < report.Histogram.size(); ++v) report.Histogram[v] += part.Histogram[v];
        for (std::size_t f = 0; f < report.Faults.size(); ++f) report.Faults[f] += part.Faults[f];
        report.Samples.insert(report.Samples.end(), part.Samples.begin(), part.Samples.end());
    }
    std::sort(report.Samples.begin(), report.Samples.end(),
              [](const TFaultSample& a, const TFaultSample& b) { return a.Index < b.Index; });
    // Keep the lowest samplesPerFault indices of each fault over all workers.
    std::array<std::size_t, LevelFaultCount> kept{};
    std::vector<TFaultSample> samples;
    for (const TFaultSample& s : report.Samples)
        if (kept[static_cast<std::size_t>(s.Verdict.Fault)]++ < samplesPerFault) samples.push_back(s);
    report.Samples = std::move(samples);
    return report;
}

}  // namespace kvorlan::cli
