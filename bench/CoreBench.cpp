// Costs of the core's inner-loop routines. Run: build/release/bench/core_bench

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "Unit2.h"

using namespace kvorlan;

namespace {

// Pseudo-random indices, so that the tables are probed as the builder probes them.
const std::vector<std::int32_t>& Indices() {
    static const std::vector<std::int32_t> v = [] {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<std::int32_t> d(0, PositionCount - 1);
        std::vector<std::int32_t> out(4096);
        for (auto& x : out) x = d(rng);
        return out;
    }();
    return v;
}

const std::vector<TBoard>& Boards() {
    static const std::vector<TBoard> v = [] {
        std::vector<TBoard> out;
        for (std::int32_t i : Indices()) {
            TBoard b;
            IndexToPos(i, b);
            out.push_back(b);
        }
        return out;
    }();
    return v;
}

const std::vector<TMask>& Masks() {
    static const std::vector<TMask> v = [] {
        std::vector<TMask> out;
        for (std::int32_t i : Indices()) out.push_back(UnrankMask(i));
        return out;
    }();
    return v;
}

void BM_PosToIndex(benchmark::State& state) {
    const auto& boards = Boards();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PosToIndex(boards[k++ & 4095]));
    }
}
BENCHMARK(BM_PosToIndex);

void BM_IndexToPos(benchmark::State& state) {
    const auto& idx = Indices();
    TBoard b;
    std::size_t k = 0;
    for (auto _ : state) {
        IndexToPos(idx[k++ & 4095], b);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_IndexToPos);

void BM_RankMask(benchmark::State& state) {
    const auto& masks = Masks();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RankMask(masks[k++ & 4095]));
    }
}
BENCHMARK(BM_RankMask);

// The board-to-mask conversion that the whole-range generator check makes for every list entry.
void BM_BoardToMask(benchmark::State& state) {
    const auto& boards = Boards();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardToMask(boards[k++ & 4095]));
    }
}
BENCHMARK(BM_BoardToMask);

void BM_UnrankMask(benchmark::State& state) {
    const auto& idx = Indices();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnrankMask(idx[k++ & 4095]));
    }
}
BENCHMARK(BM_UnrankMask);

// Unranking consecutive indices, as a scan over a range of the table does: the tables stay cached.
void BM_UnrankMaskSequential(benchmark::State& state) {
    std::int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnrankMask(i));
        if (++i == PositionCount) i = 0;
    }
}
BENCHMARK(BM_UnrankMaskSequential);

// Stepping to the next index's position, which is how the builder walks its chunks.
void BM_NextMask(benchmark::State& state) {
    const TMask first = UnrankMask(0);
    const TMask last = UnrankMask(PositionCount - 1);
    TMask m = first;
    for (auto _ : state) {
        m = m == last ? first : NextMask(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_NextMask);

// Reaching the position of an index `gap` beyond the last one, as the passes over a level's bitset
// do: by the index walker, which stays inside a block of shared five lowest pieces with one table
// lookup, or by unranking each index afresh.
void BM_WalkByWalker(benchmark::State& state) {
    const auto gap = static_cast<std::int32_t>(state.range(0));
    TIndexWalker walker;
    std::int32_t i = 30'000'000;
    for (auto _ : state) {
        i += gap;
        if (i >= 60'000'000) i = 30'000'000;
        benchmark::DoNotOptimize(walker.MoveTo(i));
    }
}
BENCHMARK(BM_WalkByWalker)->RangeMultiplier(4)->Range(1, 4096);

void BM_WalkByUnranking(benchmark::State& state) {
    const auto gap = static_cast<std::int32_t>(state.range(0));
    std::int32_t i = 30'000'000;
    for (auto _ : state) {
        i += gap;
        if (i >= 60'000'000) i = 30'000'000;
        benchmark::DoNotOptimize(UnrankWide(i));
    }
}
BENCHMARK(BM_WalkByUnranking)->RangeMultiplier(4)->Range(1, 4096);

void BM_GenerateSuccessors(benchmark::State& state) {
    const auto& boards = Boards();
    auto list = std::make_unique<TSuccessorList>();
    std::size_t k = 0;
    std::int64_t entries = 0;
    for (auto _ : state) {
        GenMoves(boards[k++ & 4095], *list);
        entries += list->Count;
        benchmark::DoNotOptimize(list->Count);
    }
    state.counters["entries"] = benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateSuccessors);

// The generator on the row-padded form, as the builder uses it: every piece's targets of one
// position of the sample (steps and jump sequences); "successors" counts them.
void BM_PieceMoves(benchmark::State& state) {
    std::vector<TWide> positions;
    for (std::int32_t i : Indices()) positions.push_back(UnrankWide(i));
    std::size_t k = 0;
    std::int64_t successors = 0;
    for (auto _ : state) {
        ForEachPieceMoves(positions[k++ & 4095], [&](TWide, TWide targets) {
            successors += std::popcount(targets);
            return false;
        });
    }
    benchmark::DoNotOptimize(successors);
    state.counters["successors"] =
        benchmark::Counter(static_cast<double>(successors), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PieceMoves);

void BM_HufGet(benchmark::State& state) {
    static THuf store;
    const auto& idx = Indices();
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HufGet(store, idx[k++ & 4095]));
    }
}
BENCHMARK(BM_HufGet);

// Loads a full-size file of the real size from the page cache.
void BM_LoadBase(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "kvorlan-bench.dat";
    {
        TBuf table;
        for (std::int64_t i = 0; i < PositionCount; ++i) table[i] = static_cast<std::uint8_t>(i % 29);
        SaveBase(table, path);
    }
    auto store = std::make_unique<THuf>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadBase(*store, path).ValuesRead);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PositionCount);
}
BENCHMARK(BM_LoadBase)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
