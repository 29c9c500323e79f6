/*
 * Scores each move of a nine-piece board by the stored distance of the position it leads to.
 * Advise fills the rows in list order, ExchangeSort orders them, and the marks are then gathered
 * by start cell.
 */
#include "table/Advice.h"

#include <utility>

#include "puzzle/PositionIndex.h"

namespace kvorlan {

void ExchangeSort(std::vector<TMoveRow>& rows) {
    const std::size_t n = rows.size();
    // Not stable: scores A2, B2, C1 end as C1, B2, A2, so another sort could change the order
    // shown.
    for (std::size_t a = 0; a + 1 < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b)
            if (rows[a].Score > rows[b].Score) std::swap(rows[a], rows[b]);
}

TAdvice Advise(const TBoard& position, const TDistanceSource& base, TSuccessorList& list) {
    TAdvice advice;
    advice.Position = position;
    if (CountPieces(position) != PieceCount) return advice;
    advice.NinePieces = true;
    advice.Index = PosToIndex(position);
    advice.Distance = base.Distance(advice.Index);

    GenMoves(position, list);
    advice.Rows.reserve(static_cast<std::size_t>(list.Count));
    for (int k = 0; k < list.Count; ++k) {
        const TMoveCells cells = MovedCells(position, list[k]);
        advice.Rows.push_back({MoveText(position, list[k]), base.Distance(PosToIndex(list[k])) + 1, cells.From, cells.To});
    }
    ExchangeSort(advice.Rows);

    for (int cell = FirstCell; cell <= LastCell; ++cell) {
        if (position[cell] != Piece) continue;
        // Stays 99 for a piece without rows, which then gets no mark.
        int best = 99;
        for (const TMoveRow& row : advice.Rows)
            if (row.From == cell && row.Score < best)
                best = row.Score;
        if (best < 99) advice.Marks.push_back({cell, best});
    }
    return advice;
}

}  // namespace kvorlan
