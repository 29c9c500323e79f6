/*
 * Builds small hand-made distance maps around a two-move line to the goal corner and serves them
 * as a distance source. The line's values are laid down first; the surrounding step then looks two
 * moves out from each centre and fills in values that agree with those already chosen.
 */
#include "DistanceFixtures.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"
#include "TestSupport.h"

namespace kvorlan::test {

std::uint8_t TMapSource::Distance(std::int32_t index) const {
    const auto it = values_.find(index);
    return it == values_.end() ? fill_ : it->second;
}

std::vector<std::int32_t> SuccessorIndices(const TBoard& position) {
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(position, *list);
    std::vector<std::int32_t> out;
    for (int k = 0; k < list->Count; ++k) out.push_back(PosToIndex((*list)[k]));
    return out;
}

TBoard TwoMoveStart() { return BoardFromSquares({"e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"}); }

namespace {

// The goal with f7 on e7, where e6f6 from B leads.
TBoard TwoMoveMiddle() { return BoardFromSquares({"f6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"}); }

}  // namespace

// The order matters: the goal, its successors and B are set first, and try_emplace then leaves
// them alone. The middle position, a successor of both the goal and B, so keeps its 1 instead of
// becoming 2.
TValues TwoMoveLine() {
    TValues v;
    v[GoalIndex] = 0;
    for (std::int32_t s : SuccessorIndices(GoalBoard())) v[s] = 1;
    const TBoard b = TwoMoveStart();
    v[PosToIndex(b)] = 2;
    for (const TBoard& p : {b, TwoMoveMiddle()})
        for (std::int32_t s : SuccessorIndices(p)) v.try_emplace(s, 2);
    return v;
}

TValues Surrounded(TValues values, std::initializer_list<TBoard> centres) {
    // The range each new position must lie in, from every judged neighbour it has.
    std::map<std::int32_t, std::pair<int, int>> range;
    for (const TBoard& centre : centres) {
        for (std::int32_t s : SuccessorIndices(centre)) {
            const auto known = values.find(s);
            // Without this value there is nothing to bound the next ring with.
            if (known == values.end()) throw std::logic_error("a position one move from a centre has no value");
            TBoard next;
            IndexToPos(s, next);
            for (std::int32_t t : SuccessorIndices(next)) {
                if (values.count(t) != 0) continue;
                // The first meeting opens the range 1 to 255 and later ones narrow it. Neighbours
                // at 2 and 3 allow 1 to 3 and 2 to 4, which leaves 2 to 3, and 2 is taken.
                auto [at, fresh] = range.try_emplace(t, 1, 255);
                at->second.first = std::max(at->second.first, known->second - 1);
                at->second.second = std::min(at->second.second, known->second + 1);
            }
        }
    }
    for (const auto& [t, r] : range) {
        // Happens when neighbours lie more than two apart: 1 allows at most 2, while 4 needs at
        // least 3.
        if (r.first > r.second) throw std::logic_error("no value agrees with every neighbour");
        values[t] = static_cast<std::uint8_t>(r.first);
    }
    return values;
}

TValues TwoMoveNeighbourhood() { return Surrounded(TwoMoveLine(), {TwoMoveStart(), TwoMoveMiddle(), GoalBoard()}); }

}  // namespace kvorlan::test
