#pragma once
// Building the database and saving it: the one routine the window and the terminal tool share,
// so that both refuse a hopeless target before the build, and both stop cleanly on a cancel.

#include <filesystem>

#include "puzzle/Board.h"
#include "table/Builder.h"
#include "table/SaveTarget.h"

namespace kvorlan {

// Builds the table and saves it at `target` (made ready by the caller, which can then word its
// own messages about a target that cannot be used). A cancel, asked through
// TBuildReports::Cancelled during the build or between the blocks of the save, raises
// TBuildCancelled; a cancelled or failed build writes nothing and leaves an existing file as it
// was.
TBuildSummary BuildBase(TSaveTarget& target, TBoard& board, TBuildReports& reports, const TBuildOptions& options = {});

// BuildBase for the database file of the folder `dir`; a target that cannot be used fails at
// once, before the build starts.
TBuildSummary BuildBase(const std::filesystem::path& dir, TBoard& board, TBuildReports& reports,
                        const TBuildOptions& options = {});

}  // namespace kvorlan
