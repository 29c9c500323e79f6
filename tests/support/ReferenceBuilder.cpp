#include "ReferenceBuilder.h"

#include <chrono>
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

    for (std::int64_t i = 0; i < PositionCount; ++i) table[i] = Unreached;
    board = GoalBoard();
    table[PosToIndex(board)] = 0;
    std::int32_t labelled = 1;
    std::int32_t labelledBefore = 0;
    summary.LevelCounts.push_back(1);

    bool changed = true;
    for (int level = 1; changed && (levelLimit <= 0 || level <= levelLimit); ++level) {
        changed = false;
        const auto previous = static_cast<std::uint8_t>(level - 1);
        for (std::int32_t i = 0; i < PositionCount; ++i) {
            if (table[i] != previous) continue;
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
