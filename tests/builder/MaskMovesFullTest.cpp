// The compact successor generator against the full list across the whole index range: every
// seventh position, 13.4 million of them, so that the check stays within a minute or two on two
// cores (the full list costs some 7 us a position).

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "MoveSetCheck.h"
#include "TestSupport.h"

using namespace kvorlan;

TEST(MaskMovesFull, EverySeventhPositionGivesExactlyTheDistinctListEntries) {
    std::atomic<std::int64_t> failures{0};
    std::mutex mutex;
    std::string first;
    test::ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        auto list = std::make_unique<TSuccessorList>();
        for (std::int64_t i = (begin + 6) / 7 * 7; i < end; i += 7) {
            std::string bad = test::CheckMoveSet(static_cast<std::int32_t>(i), *list, false);
            if (bad.empty()) continue;
            if (failures++ == 0) {
                std::lock_guard lock(mutex);
                first = std::move(bad);
            }
        }
    });
    EXPECT_EQ(failures.load(), 0) << first;
}
