#pragma once
// The builder's plain algorithm: one thread, one scan of the whole table per level, every position
// of the previous level unpacked onto a board, expanded with the full successor generator and its
// successors numbered one by one. The fast builder must give exactly its table and reports; tests
// and the benchmark compare the two.

#include "table/Builder.h"

namespace kvorlan {

// Fills `table` level by level as described above, reporting to `reports` from the calling thread.
// With `levelLimit` > 0 it stops after that many levels (the positions beyond stay 99), so that
// the first levels can be compared with the fast builder in seconds. `board` is left holding the
// last position expanded: the highest index of the last level expanded.
TBuildSummary ReferenceBuildTable(TBuf& table, TBoard& board, TBuildReports& reports, int levelLimit = 0);

}  // namespace kvorlan
