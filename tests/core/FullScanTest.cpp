// Checks that walk every one of the 94,143,280 positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using kvorlan::test::ParallelRanges;

// Both numberings, the literal one on boards and the table-driven one on masks, agree on every
// index and invert each other, and stepping with NextMask visits the indices in order.
TEST(FullScan, EveryIndexRoundTripsOnBothPaths) {
    std::atomic<std::int64_t> failures{0};
    std::atomic<std::int64_t> firstBad{-1};
    ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        TBoard b;
        TMask stepped = UnrankMask(static_cast<std::int32_t>(begin));
        for (std::int64_t i = begin; i < end; ++i) {
            const auto index = static_cast<std::int32_t>(i);
            IndexToPos(index, b);
            const TMask m = UnrankMask(index);
            if (i > begin) stepped = NextMask(stepped);
            if (PosToIndex(b) != index || BoardToMask(b) != m || RankMask(m) != index || std::popcount(m) != 9 ||
                stepped != m || RankWide(MaskToWide(m)) != index) {
                if (failures++ == 0) firstBad = i;
            }
        }
    });
    EXPECT_EQ(failures.load(), 0) << "first bad index " << firstBad.load();
}

// The successor list of every position fits its capacity; the largest list is exactly the
// figure the generator documents.
TEST(FullScan, NoPositionHasMoreSuccessorsThanTheDocumentedMaximum) {
    std::atomic<int> most{0};
    std::atomic<std::int64_t> where{-1};
    ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        auto list = std::make_unique<TSuccessorList>();
        TBoard b;
        int local = 0;
        std::int64_t localWhere = -1;
        for (std::int64_t i = begin; i < end; ++i) {
            IndexToPos(static_cast<std::int32_t>(i), b);
            GenMoves(b, *list);
            if (list->Count > local) {
                local = list->Count;
                localWhere = i;
            }
        }
        int seen = most.load();
        while (local > seen && !most.compare_exchange_weak(seen, local)) {
        }
        if (local == most.load()) where = localWhere;
    });
    TBoard b;
    IndexToPos(static_cast<std::int32_t>(where.load()), b);
    EXPECT_EQ(most.load(), MaxSuccessorsSeen) << "at index " << where.load() << ": " << BoardSquares(b);
    EXPECT_LT(most.load(), SuccessorCapacity);
}
