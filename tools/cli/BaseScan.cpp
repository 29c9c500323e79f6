#include "BaseScan.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>

#include "base/Checksum.h"
#include "puzzle/IndexWalker.h"
#include "puzzle/MoveGen.h"
#include "puzzle/MoveRanker.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/WideMoves.h"
#include "base/WorkerPool.h"

namespace kvorlan::cli {

namespace {

// Positions a worker takes at a time; small enough to share the work evenly, large enough to keep
// the shared counter cold.
constexpr std::int64_t Chunk = 1 << 16;

// Positions read into a buffer at a time by a pass in index order: large enough that the calls
// cost little, small enough to stay in a core's cache.
constexpr std::int64_t ReadChunk = 1 << 18;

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
    std::vector<std::vector<std::uint8_t>> buffers(static_cast<std::size_t>(n), std::vector<std::uint8_t>(ReadChunk));
    // Each piece's checksum, joined in file order once all are read.
    std::vector<std::uint32_t> checksums(static_cast<std::size_t>((PositionCount + ReadChunk - 1) / ReadChunk));
    TWorkerPool pool(n);
    pool.ForEachChunk(PositionCount, ReadChunk, [&](std::int64_t begin, std::int64_t end, int worker) {
        THistogram& h = parts[static_cast<std::size_t>(worker)];
        std::uint8_t* data = buffers[static_cast<std::size_t>(worker)].data();
        const auto size = static_cast<std::size_t>(end - begin);
        base.Read(static_cast<std::uint64_t>(begin), size, data);
        for (std::size_t i = 0; i < size; ++i) ++h[data[i]];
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

    TWorkerPool pool(n);
    pool.ForEachChunk(
        PositionCount, Chunk,
        [&](std::int64_t begin, std::int64_t end, int worker) {
            TCheckReport& part = parts[static_cast<std::size_t>(worker)];
            std::array<std::uint8_t, SuccessorCapacity> next{};
            TIndexWalker walker;
            TMoveRanker ranker;
            for (std::int64_t i = begin; i < end; ++i) {
                const auto index = static_cast<std::int32_t>(i);
                const std::uint8_t d = data[i];
                ++part.Histogram[d];
                int count = 0;
                // A value that is no level, or a 0 anywhere but on the goal corner, is a fault
                // whatever the successors hold; only the others need their moves. Each distinct
                // successor is read once, which leaves the lowest and highest level as they are.
                const bool needMoves = index == GoalIndex ? d == 0 : IsLevel(d) && d != 0;
                if (needMoves) {
                    // The incremental ranker, as the builder uses it: a full rank per successor
                    // took half the scan.
                    const TWide w = walker.MoveTo(index);
                    ranker.SetPosition(w);
                    ForEachPieceMoves(w, [&](TWide rest, TWide targets) {
                        ranker.SetPiece(std::countr_zero(w & ~rest));
                        for (; targets != 0; targets &= targets - 1)
                            next[static_cast<std::size_t>(count++)] = data[ranker.Rank(std::countr_zero(targets))];
                        return false;
                    });
                }
                const TLevelVerdict v = JudgeLevel(index, d, next.data(), count);
                const auto f = static_cast<std::size_t>(v.Fault);
                if (v.Fault == TLevelFault::None) continue;
                // Chunks come in increasing order to each worker, so its first samples are its lowest.
                if (part.Faults[f]++ < samplesPerFault) part.Samples.push_back({index, v});
            }
        },
        [&](std::int64_t done) {
            if (progress) progress(static_cast<double>(done) / PositionCount);
        },
        std::chrono::milliseconds(100));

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
