#include "ReferenceBuilder.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

TBuildSummary ReferenceBuildTable(TBuf& table, TBoard& board, TBuildReports& reports, int levelLimit) {
    using Clock = std::chrono::steady_clock;
    reports.SendStart();
    const Clock::time_point start = Clock::now();
    auto list = std::make_unique<TSuccessorList>();
    TBuildSummary summary;

    std::memset(table.Data(), Unreached, static_cast<std::size_t>(PositionCount));
    board = GoalBoard();
    table[PosToIndex(board)] = 0;
    std::int32_t labelled = 1;
    std::int32_t labelledBefore = 0;
    summary.LevelCounts.push_back(1);

    bool changed = true;
    for (int level = 1; changed && (levelLimit <= 0 || level <= levelLimit); ++level) {
        changed = false;
        const auto previous = static_cast<std::uint8_t>(level - 1);
        // The positions of the previous level found with memchr: on the levels near the goal
        // the pass is nearly all search, and a test process that asks for those levels would
        // otherwise spend a quarter of a second looking at bytes one by one.
        const std::uint8_t* const data = table.Data();
        const std::uint8_t* const end = data + PositionCount;
        for (const std::uint8_t* at = data; at < end; ++at) {
            at = static_cast<const std::uint8_t*>(std::memchr(at, previous, static_cast<std::size_t>(end - at)));
            if (at == nullptr) break;
            const auto i = static_cast<std::int32_t>(at - data);
            IndexToPos(i, board);
            GenMoves(board, *list);
            for (int k = 0; k < list->Count; ++k) {
                const std::int32_t j = PosToIndex((*list)[k]);
                if (level < table[j]) {
                    table[j] = static_cast<std::uint8_t>(level);
                    changed = true;
                    ++labelled;
                    if (labelled % ProgressInterval == 0) {
                        const std::chrono::duration<double> elapsed = Clock::now() - start;
                        reports.SendProgress({level, labelled, 0, PositionCount, elapsed.count()});
                    }
                }
            }
        }
        // The goal itself counts towards the first level.
        const std::int32_t count = labelled - labelledBefore;
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        reports.SendLevelDone({level, labelled, count, PositionCount, elapsed.count()});
        if (changed) summary.LevelCounts.push_back(level == 1 ? count - 1 : count);
        labelledBefore = labelled;
    }
    summary.LastIndex = PosToIndex(board);
    return summary;
}

}  // namespace kvorlan
