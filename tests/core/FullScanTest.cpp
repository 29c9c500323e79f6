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
