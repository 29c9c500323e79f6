/*
 * Checks the padded layout of a board's cells and the conversions between cells, ordinals and
 * square names. Rows hold six squares but start seven cells apart, so a step over a side edge
 * lands on a spare off-board cell, not on a square of another row.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;

TEST(Board, EmptyBoardHas36SquaresAnd21OffBoardCells) {
    int zeros = 0, offs = 0;
    for (std::int32_t v : EmptyBoard.Cells) {
        zeros += v == Empty;
        offs += v == OffBoard;
    }
    EXPECT_EQ(zeros, 36);
    EXPECT_EQ(offs, 21);
    // The off-board elements named by the layout.
    for (int e : {0, 1, 2, 3, 4, 5, 6, 7, 14, 21, 28, 35, 42, 49, 50, 51, 52, 53, 54, 55, 56})
        EXPECT_EQ(EmptyBoard.Cells[static_cast<std::size_t>(e)], OffBoard) << "element " << e;
}

TEST(Board, NeighboursAtTheEdgesAreOffTheBoard) {
    struct Case { const char* from; int dir; int cell; bool square; };
    const Case cases[] = {
        {"h3", DirRight, 7, false},    // the seventh column right of h3
        {"h8", DirUpRight, 49, false}, // the last element
        {"c3", DirDownLeft, -7, false},// the first element
        {"c4", DirUpLeft, 14, false},
        {"d3", DirUpLeft, 8, true},    // c4
        {"e4", DirUp, 17, true},       // e5
    };
    for (const Case& c : cases) {
        // A cell number is seven below its element in Cells, so c3's lower-left neighbour, 1 - 8 =
        // -7, reads element 0 and stays inside the array.
        const int to = ParseSquare(c.from) + c.dir;
        EXPECT_EQ(to, c.cell) << c.from;
        EXPECT_EQ(EmptyBoard[to] == Empty, c.square) << c.from;
    }
}

TEST(Board, OrdinalsCellsAndNamesAgree) {
    EXPECT_EQ(SquareNames[1], "c3");
    EXPECT_EQ(SquareNames[6], "h3");
    EXPECT_EQ(SquareNames[7], "  ");
    EXPECT_EQ(SquareNames[8], "c4");
    EXPECT_EQ(SquareNames[41], "h8");
    for (int o = 0; o < SquareCount; ++o) {
        const int cell = OrdinalToCell(o);
        EXPECT_TRUE(IsSquare(cell));
        EXPECT_EQ(CellToOrdinal(cell), o);
        EXPECT_EQ(ParseSquare(SquareNames[static_cast<std::size_t>(cell)]), cell);
        EXPECT_EQ(SquareCell(CellRow(cell), CellColumn(cell)), cell);
        // Ordinals skip the spare column: e4 is row 1, column 2, so its ordinal is 6 * 1 + 2 = 8
        // while its cell is 10.
        EXPECT_EQ(o, 6 * CellRow(cell) + CellColumn(cell));
    }
}

TEST(Board, SquareNamesParseInAnyCaseAndRejectOthers) {
    EXPECT_EQ(ParseSquare("E4"), 10);
    // Letters b and i and digits 2 and 9 lie just outside the board; two blanks name a spare cell,
    // yet must not parse.
    for (const char* bad : {"", "c", "b3", "i3", "c2", "c9", "c33", "  "}) EXPECT_EQ(ParseSquare(bad), -1) << bad;
    EXPECT_THROW(BoardFromSquares({"c3", "c3"}), std::invalid_argument);
    EXPECT_THROW(BoardFromSquares({"c3", "x1"}), std::invalid_argument);
}

TEST(Board, GoalCornerIsF6ToH8) {
    const TBoard goal = GoalBoard();
    EXPECT_EQ(CountPieces(goal), 9);
    EXPECT_EQ(BoardSquares(goal), "f6 g6 h6 f7 g7 h7 f8 g8 h8");
}
