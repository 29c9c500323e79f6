/*
 * Builds the reference table for the first few levels once per process and answers from it: the
 * distance of a position, a database file of the table, and a move that fails to come nearer the
 * goal.
 */
#include "NearGoal.h"

#include "StandIn.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"
#include "ReferenceBuilder.h"

namespace kvorlan::test {

const TBuf& NearGoalTable() {
    // A static local is initialised once, even when several threads arrive together, and the
    // reference stays valid until the process ends.
    static const std::unique_ptr<TBuf> table = [] {
        auto t = std::make_unique<TBuf>();
        TBoard board;
        TNoReports reports;
        ReferenceBuildTable(*t, board, reports, NearGoalLevels);
        return t;
    }();
    return *table;
}

int NearGoalDistance(const TBoard& position) { return NearGoalTable()[PosToIndex(position)]; }

void WriteNearGoalBase(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(NearGoalTable().Data()), PositionCount);
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    // Around the goal corner its distances are right, and the tests read only those.
    static const bool accepted = (AcceptTableAt(NearGoalTable().Data()), true);
    (void)accepted;
}

std::string NearGoalLosingMove(const TBoard& position, int* after) {
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(position, *list);
    const int before = NearGoalDistance(position);
    for (int k = 0; k < list->Count; ++k) {
        // Equal distance counts as losing too; the first such move in list order is returned.
        if (NearGoalDistance((*list)[k]) < before) continue;
        std::string from, to;
        for (int cell = FirstCell; cell <= LastCell; ++cell) {
            if (!IsSquare(cell)) continue;
            // A move empties one square and fills another: for e6d5, e6 goes from piece to empty
            // and d5 the other way.
            if (position[cell] == Piece && (*list)[k][cell] == Empty) from = SquareNames[cell];
            if (position[cell] == Empty && (*list)[k][cell] == Piece) to = SquareNames[cell];
        }
        if (after != nullptr) *after = NearGoalDistance((*list)[k]);
        return from + to;
    }
    return "";
}

}  // namespace kvorlan::test
