#pragma once
// How the window builds the database: a routine it is given, so that the program passes the real
// builder and tests can drive the window's build reports themselves.

#include <filesystem>
#include <functional>

#include "puzzle/Board.h"
#include "table/BuildBase.h"

namespace kvorlan {

// Builds the database file in `dir` on the build's thread, using `board` as the work board (that
// thread's own) and reporting to `reports`;
// throws TBuildCancelled when the reports asked it to stop, TIOError and the like on failure.
using TBuildRoutine = std::function<void(const std::filesystem::path& dir, TBoard& board, TBuildReports& reports)>;

// The routine the program uses: BuildBase on all cores.
TBuildRoutine StandardBuild();

}  // namespace kvorlan
