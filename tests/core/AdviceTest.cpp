#include <gtest/gtest.h>

#include <map>

#include "DistanceFixtures.h"
#include "table/DistanceSource.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;

namespace {

std::vector<TMoveRow> Rows(std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<TMoveRow> out;
    for (const auto& [m, s] : rows) out.push_back({m, s});
    return out;
}

}  // namespace

// The exchange sort is not stable: a row passes an equal one when it is swapped with a lower
// score further down, so ties come out in this procedure's own order.
TEST(Advice, ExchangeSortKeepsItsOwnOrderAmongEqualScores) {
    struct Case { std::vector<TMoveRow> in, out; };
    const Case cases[] = {
        {Rows({{"a", 2}, {"b", 2}, {"c", 1}}), Rows({{"c", 1}, {"b", 2}, {"a", 2}})},
        {Rows({{"a", 3}, {"b", 1}, {"c", 3}, {"d", 2}}), Rows({{"b", 1}, {"d", 2}, {"c", 3}, {"a", 3}})},
        {Rows({{"a", 1}, {"b", 1}}), Rows({{"a", 1}, {"b", 1}})},
        {Rows({}), Rows({})},
    };
    for (const Case& c : cases) {
        std::vector<TMoveRow> rows = c.in;
        ExchangeSort(rows);
        EXPECT_EQ(rows, c.out);
    }
}

TEST(Advice, WithoutADatabaseEveryScoreIsOne) {
    THuf empty;
    TSuccessorList list;
    const TBoard p = BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"});
    const TAdvice a = Advise(p, THufSource(empty), list);
    ASSERT_TRUE(a.NinePieces);
    EXPECT_EQ(a.Index, 93'628'564);
    EXPECT_EQ(a.Distance, 0);
    ASSERT_EQ(a.Rows.size(), 28u);
    for (const TMoveRow& r : a.Rows) EXPECT_EQ(r.Score, 1);
    // c3 has no move at all; every other piece is marked 1.
    std::vector<int> cells;
    for (const TPieceMark& m : a.Marks) {
        cells.push_back(m.Cell);
        EXPECT_EQ(m.Best, 1);
    }
    EXPECT_EQ(cells, (std::vector<int>{2, 3, 8, 9, 10, 15, 16, 17}));
}

TEST(Advice, ScoresAreDistanceAfterTheMovePlusOneBestFirst) {
    test::TValues values;
    const TBoard goal = GoalBoard();
    TSuccessorList list;
    GenMoves(goal, list);
    for (int k = 0; k < list.Count; ++k) values[PosToIndex(list[k])] = 1;
    // One neighbour of the goal is made far, one move of g6 is made best.
    TBoard far = goal, near = goal;
    far[25] = Empty, far[24] = Piece;   // f6e6
    near[26] = Empty, near[19] = Piece; // g6g5
    values[PosToIndex(far)] = 12;
    values[PosToIndex(near)] = 0;
    const TAdvice a = Advise(goal, test::TMapSource(values), list);
    EXPECT_EQ(a.Distance, 0);
    ASSERT_EQ(a.Rows.size(), 28u);
    EXPECT_EQ(a.Rows.front(), (TMoveRow{"g6g5", 1, ParseSquare("g6"), ParseSquare("g5")}));
    EXPECT_EQ(a.Rows.back(), (TMoveRow{"f6e6", 13, ParseSquare("f6"), ParseSquare("e6")}));
    for (std::size_t k = 1; k + 1 < a.Rows.size(); ++k) EXPECT_EQ(a.Rows[k].Score, 2) << a.Rows[k].Move;
    const auto markOf = [&](int cell) {
        for (const TPieceMark& m : a.Marks) if (m.Cell == cell) return m.Best;
        return -1;
    };
    EXPECT_EQ(markOf(26), 1);   // g6 has the best move
    EXPECT_EQ(markOf(25), 2);   // f6's other moves score 2
    EXPECT_EQ(markOf(41), -1);  // h8 cannot move
}

TEST(Advice, NotNinePiecesGivesNothing) {
    THuf empty;
    TBoard p = GoalBoard();
    p[25] = Empty;
    EXPECT_FALSE(Advise(p, THufSource(empty)).NinePieces);
    p[25] = Piece;
    p[1] = Piece;
    EXPECT_FALSE(Advise(p, THufSource(empty)).NinePieces);
}

// Each row carries the cells of its move: the piece leaves From and lands on To, which the move
// text names, and the board so changed is an entry of the position's list. Cells are found from
// the squares' names, not from the generator.
TEST(Advice, EveryRowCarriesTheCellsOfItsMove) {
    THuf empty;
    const TBoard positions[] = {GoalBoard(), BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}),
                                BoardFromSquares({"c3", "e3", "g3", "d4", "f4", "c5", "e5", "g5", "h8"})};
    for (const TBoard& p : positions) {
        TSuccessorList list;
        const TAdvice a = Advise(p, THufSource(empty), list);
        ASSERT_TRUE(a.NinePieces);
        EXPECT_TRUE(a.Position == p);
        ASSERT_FALSE(a.Rows.empty());
        for (const TMoveRow& r : a.Rows) {
            ASSERT_EQ(r.Move.size(), 4u);
            EXPECT_EQ(r.From, ParseSquare(r.Move.substr(0, 2))) << r.Move;
            EXPECT_EQ(r.To, ParseSquare(r.Move.substr(2))) << r.Move;
            TBoard after = p;
            after[r.From] = Empty;
            after[r.To] = Piece;
            bool listed = false;
            for (int k = 0; k < list.Count && !listed; ++k) listed = list[k] == after;
            EXPECT_TRUE(listed) << r.Move;
        }
    }
}
