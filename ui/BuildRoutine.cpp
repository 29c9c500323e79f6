/*
 * Wraps BuildBase in a lambda that captures nothing, so routines share no state.
 */
#include "BuildRoutine.h"

namespace kvorlan {

TBuildRoutine StandardBuild() {
    return [](const std::filesystem::path& dir, TBoard& board, TBuildReports& reports) {
        BuildBase(dir, board, reports);
    };
}

}  // namespace kvorlan
