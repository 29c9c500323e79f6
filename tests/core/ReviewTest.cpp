// Lines played through the successor generator and judged from the table: which moves are legal,
// and each move's distances and verdict on lines near the goal corner, whose distances come from
// the reference builder.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "NearGoal.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

const TBoard Corner = BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"});

// The distances of the table with one position changed.
class TPatchedSource final : public TDistanceSource {
public:
    TPatchedSource(std::int32_t index, std::uint8_t value) : index_(index), value_(value) {}
    std::uint8_t Distance(std::int32_t index) const override {
        return index == index_ ? value_ : NearGoalTable()[index];
    }

private:
    std::int32_t index_;
    std::uint8_t value_;
};

}  // namespace

// In the lower left corner exactly the 28 moves of its list are legal, the repeated d4d6 and d4f4
// among them, each leading to the position with its start emptied and its end filled; every other
// pair of squares gets its reason.
TEST(Review, PlaysExactlyTheMovesOfTheList) {
    const std::set<std::string> legal = {"e3f3", "e3f4", "e4f4", "e4f3", "e4f5", "c5c6", "c5d6", "d5d6", "d5c6", "d5e6",
                                         "e5f5", "e5e6", "e5d6", "e5f4", "e5f6", "d3f3", "d3f5", "c4c6", "c4e6", "d4f4",
                                         "d4d6", "d4f6", "e4e6", "e4c6", "d5f5", "d5f3"};
    auto list = std::make_unique<TSuccessorList>();
    GenMoves(Corner, *list);
    int played = 0;
    for (int from = FirstCell; from <= LastCell; ++from) {
        for (int to = FirstCell; to <= LastCell; ++to) {
            if (!IsSquare(from) || !IsSquare(to)) continue;
            const TMove m{from, to};
            SCOPED_TRACE(m.Text());
            TBoard after = EmptyBoard;
            const TMoveFault fault = PlayMove(Corner, *list, m, after);
            if (legal.count(m.Text()) > 0) {
                EXPECT_EQ(fault, TMoveFault::None);
                EXPECT_EQ(after, Moved(Corner, m));
                ++played;
            } else if (Corner[from] != Piece) {
                EXPECT_EQ(fault, TMoveFault::NoPiece);
            } else if (from != to && Corner[to] == Piece) {
                EXPECT_EQ(fault, TMoveFault::TargetTaken);
            } else {
                EXPECT_EQ(fault, TMoveFault::Unreachable);
            }
        }
    }
    EXPECT_EQ(played, 26);
}

// A line is played until its first move that is not legal where it stands.
TEST(Review, StopsALineAtItsFirstIllegalMove) {
    auto list = std::make_unique<TSuccessorList>();
    const TLineParse parse = ParseLineText("c3 d3 e3 c4 d4 e4 c5 d5 e5 e3f4 d4f6 e3f3 c3c4");
    ASSERT_TRUE(parse.Ok());
    const TPlayedLine line = PlayLine(Corner, parse.Moves, *list);
    EXPECT_FALSE(line.Legal());
    EXPECT_EQ(line.IllegalMove, 2);
    EXPECT_EQ(line.Fault, TMoveFault::NoPiece);
    ASSERT_EQ(line.Positions.size(), 3u);
    EXPECT_EQ(line.Positions[2], Moved(Moved(Corner, parse.Moves[0]), parse.Moves[1]));
    const TPlayedLine whole = PlayLine(Corner, {parse.Moves[0], parse.Moves[1]}, *list);
    EXPECT_TRUE(whole.Legal());
    EXPECT_EQ(whole.Positions.size(), 3u);
}

// Lines from the goal corner with f6 on e6 and f7 on e7 (distance 2): each move's distances and
// verdict. The distances are written out by hand and checked against the reference table first,
// so a wrong case fails on its own.
TEST(Review, JudgesEachMoveFromTheTable) {
    const std::string b = "e6 g6 h6 e7 g7 h7 f8 g8 h8 ";
    struct Case {
        std::string line;
        std::vector<int> distances;  // the start's, then after each move
        std::vector<int> lost;
    };
    const Case cases[] = {
        {b + "e6f6 e7f7", {2, 1, 0}, {0, 0}},
        {b + "e6e5 e5f6 e7f7", {2, 2, 1, 0}, {1, 0, 0}},
        {b + "e6d6 d6e6 e6f6 e7f7", {2, 3, 2, 1, 0}, {2, 0, 0, 0}},
        {b + "e6e5 e5d6 d6e6 e6f6 e7f7", {2, 2, 3, 2, 1, 0}, {1, 2, 0, 0, 0}},
        // Jump sequences, h7d5 listed more than once.
        {b + "h7d5 d5h7 e6f6 e7f7", {2, 3, 2, 1, 0}, {2, 0, 0, 0}},
        {b + "e6e8 e8f7 e7f6", {2, 2, 1, 0}, {1, 0, 0}},
        // Out of the goal corner again.
        {b + "e6f6 e7f7 f6e6", {2, 1, 0, 1}, {0, 0, 2}},
        {b, {2}, {}},
        {"f6 g6 h6 f7 g7 h7 f8 g8 h8", {0}, {}},
    };
    const TNearGoalSource base;
    auto list = std::make_unique<TSuccessorList>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TLineParse parse = ParseLineText(c.line);
        ASSERT_TRUE(parse.Ok());
        ASSERT_EQ(c.distances.size(), parse.Moves.size() + 1);
        TBoard p = parse.Position.Board;
        ASSERT_EQ(NearGoalDistance(p), c.distances[0]);
        for (std::size_t k = 0; k < parse.Moves.size(); ++k) {
            p = Moved(p, parse.Moves[k]);
            ASSERT_EQ(NearGoalDistance(p), c.distances[k + 1]) << "after " << parse.Moves[k].Text();
        }

        const TJudgedLine review = ReviewLine(parse.Position.Board, parse.Moves, base, *list);
        EXPECT_EQ(review.StartDistance, c.distances[0]);
        ASSERT_EQ(review.Made(), static_cast<int>(parse.Moves.size()));
        int lost = 0;
        for (std::size_t k = 0; k < parse.Moves.size(); ++k) {
            const TJudgedMove& m = review.At(static_cast<int>(k));
            EXPECT_EQ(m.Move, parse.Moves[k]);
            EXPECT_EQ(m.Before, c.distances[k]);
            EXPECT_EQ(m.After, c.distances[k + 1]);
            EXPECT_EQ(m.Lost, c.lost[k]) << m.Move.Text();
            lost += c.lost[k];
        }
        EXPECT_EQ(review.Lost(), lost);
        EXPECT_EQ(review.Distance(), c.distances.back());
        EXPECT_EQ(review.End, p);
    }
}

// A neighbourhood that contradicts itself anywhere on the line stops the review: no verdict is
// drawn from a damaged table.
TEST(Review, RefusesADamagedTable) {
    const TBoard start = BoardFromSquares({"e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"});
    const std::vector<TMove> moves = {{ParseSquare("e6"), ParseSquare("f6")}, {ParseSquare("e7"), ParseSquare("f7")}};
    auto list = std::make_unique<TSuccessorList>();
    const TBoard after = Moved(start, moves[0]);
    const std::int32_t damaged[] = {PosToIndex(start), PosToIndex(after), PosToIndex(Moved(after, {ParseSquare("f8"), ParseSquare("e8")}))};
    for (const std::int32_t index : damaged) {
        SCOPED_TRACE(index);
        const TPatchedSource base(index, 0);
        EXPECT_THROW(ReviewLine(start, moves, base, *list), TBaseDamaged);
    }
    EXPECT_NO_THROW(ReviewLine(start, moves, TPatchedSource(-1, 0), *list));
}
