/*
 * Fills a whole table in memory first and only then passes it to the save target, so the search
 * itself never touches the target.
 */
#include "table/BuildBase.h"

#include <memory>

namespace kvorlan {

TBuildSummary BuildBase(TSaveTarget& target, TBoard& board, TBuildReports& reports, const TBuildOptions& options) {
    auto table = std::make_unique<TBuf>();
    const TBuildSummary summary = BuildTable(*table, board, reports, options);
    // A false return from Save counts as a cancel, so the caller gets a summary only after Save
    // returned true.
    if (!target.Save(*table, [&reports] { return reports.Cancelled(); })) throw TBuildCancelled();
    return summary;
}

TBuildSummary BuildBase(const std::filesystem::path& dir, TBoard& board, TBuildReports& reports,
                        const TBuildOptions& options) {
    TSaveTarget target(dir / BaseFileName);
    return BuildBase(target, board, reports, options);
}

}  // namespace kvorlan
