#pragma once
// Distances chosen by hand for the tests of the checks, the advisor and the terminal tool: a map
// of values read as a distance source, and the two-move line to the goal corner with its
// neighbourhoods.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "puzzle/Board.h"
#include "table/DistanceSource.h"

namespace kvorlan::test {

// Chosen distances by index; every other position reads the fill value (0 unless told).
using TValues = std::map<std::int32_t, std::uint8_t>;

// Distances from a TValues map, `fill` elsewhere (0, as a sparse database file reads).
class TMapSource final : public TDistanceSource {
public:
    explicit TMapSource(TValues values, std::uint8_t fill = 0) : values_(std::move(values)), fill_(fill) {}
    std::uint8_t Distance(std::int32_t index) const override;

private:
    TValues values_;
    std::uint8_t fill_;
};

// The indices of every successor of `position`, in list order.
std::vector<std::int32_t> SuccessorIndices(const TBoard& position);

// Distances around a two-move line: the goal corner at 0, each of its successors at 1, the
// position B (goal with f6 on e6 and f7 on e7) at 2, and every other successor of B, and of the
// position its first move leads to, at 2. From B the first move in list order one level nearer is
// e6f6, then e7f7 reaches the goal.
TValues TwoMoveLine();

// The position B of TwoMoveLine.
TBoard TwoMoveStart();

// `values` with the successors of the successors of each of `centres` given values that agree
// with theirs (between each neighbour's value less one and plus one, 1 at least), so that every
// position one move from a centre passes JudgePosition when `values` hold it and its own
// successors: what NeighbourhoodFault needs around each centre. The values one move from each
// centre must be in `values` already.
TValues Surrounded(TValues values, std::initializer_list<TBoard> centres);

// TwoMoveLine surrounded at B, at the position its first move leads to and at the goal corner:
// the neighbourhood check passes at each position of the line.
TValues TwoMoveNeighbourhood();

}  // namespace kvorlan::test
