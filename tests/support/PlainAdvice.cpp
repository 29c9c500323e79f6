#include "PlainAdvice.h"

#include <memory>

#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan::test {

TPlainAdvice PlainAdvice(const TBoard& position, const std::function<int(std::int32_t)>& distanceAt) {
    TPlainAdvice advice;
    advice.Distance = distanceAt(PosToIndex(position));
    auto list = std::make_unique<TSuccessorList>();
    list->Count = 0;
    GenSteps(position, *list);
    GenJumps(position, *list);
    for (int k = 0; k < list->Count; ++k)
        advice.Rows.emplace_back(MoveText(position, (*list)[k]), distanceAt(PosToIndex((*list)[k])) + 1);
    // For each row a from the top, every row b below it that scores less trades places with it.
    auto& rows = advice.Rows;
    for (std::size_t a = 0; a + 1 < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            if (rows[a].second > rows[b].second) std::swap(rows[a], rows[b]);
    // A move's text starts with the square its piece leaves.
    for (int cell = FirstCell; cell <= LastCell; ++cell) {
        if (!IsSquare(cell) || position[cell] != Piece) continue;
        const std::string square(SquareNames[static_cast<std::size_t>(cell)]);
        int best = -1;
        for (const auto& [move, score] : rows)
            if (move.compare(0, 2, square) == 0 && (best < 0 || score < best)) best = score;
        if (best >= 0) advice.Marks.emplace_back(square, best);
    }
    return advice;
}

}  // namespace kvorlan::test
