// The compact successor generator against the full list on every one of the 94,143,280 positions.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "MoveSetCheck.h"
#include "TestSupport.h"

using namespace kvorlan;

TEST(MaskMovesFull, EveryPositionGivesExactlyTheDistinctListEntries) {
    std::atomic<std::int64_t> failures{0};
    std::mutex mutex;
    std::string first;
    test::ParallelRanges(PositionCount, [&](std::int64_t begin, std::int64_t end) {
        auto list = std::make_unique<TSuccessorList>();
        for (std::int64_t i = begin; i < end; ++i) {
            std::string bad = test::CheckMoveSet(static_cast<std::int32_t>(i), *list);
            if (bad.empty()) continue;
            if (failures++ == 0) {
                std::lock_guard lock(mutex);
                first = std::move(bad);
            }
        }
    });
    EXPECT_EQ(failures.load(), 0) << first;
}
