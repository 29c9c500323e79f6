#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using kvorlan::test::ListTexts;

namespace {

// Generates the list of `squares` into a fresh list and returns its move texts.
std::string Texts(std::initializer_list<std::string_view> squares, TSuccessorList& list) {
    const TBoard p = BoardFromSquares(squares);
    const TBoard copy = p;
    GenMoves(p, list);
    EXPECT_EQ(p, copy) << "the given position changed";
    for (int k = 0; k < list.Count; ++k) {
        for (int c = LowestCell; c <= HighestCell; ++c) {
            if (EmptyBoard[c] == OffBoard) {
                EXPECT_EQ(list[k][c], OffBoard) << "entry " << k << ", cell " << c;
            }
        }
        EXPECT_TRUE(std::all_of(list[k].Cells.begin(), list[k].Cells.end(), [](int v) { return v >= -1 && v <= 1; }))
            << "entry " << k << " keeps a visited mark";
        EXPECT_EQ(CountPieces(list[k]), CountPieces(p));
    }
    return ListTexts(p, list);
}

}  // namespace

class MoveGen : public ::testing::Test {
protected:
    TSuccessorList list;
};

TEST_F(MoveGen, LowerLeftCornerGivesStepsThenJumpsDepthFirst) {
    EXPECT_EQ(Texts({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}, list),
              "e3f3 e3f4 e4f4 e4f3 e4f5 c5c6 c5d6 d5d6 d5c6 d5e6 e5f5 e5e6 e5d6 e5f4 e5f6 "
              "d3f3 d3f5 c4c6 c4e6 d4f4 d4d6 d4d6 d4f4 d4f6 e4e6 e4c6 d5f5 d5f3");
    EXPECT_EQ(list.Count, 28);
}

TEST_F(MoveGen, GoalCornerListBeginsWithTheStepsOfF6) {
    const std::string texts = Texts({"f6", "g6", "h6", "f7", "g7", "h7", "f8", "g8", "h8"}, list);
    EXPECT_EQ(list.Count, 28);
    EXPECT_EQ(texts.substr(0, 24), "f6e6 f6f5 f6e7 f6g5 f6e5");
}

// Steps are tried +1 -1 +7 -7 +6 -6 +8 -8 but jumps +1 +7 -1 -7 +6 +8 -6 -8. The mover on e5
// can jump right, up and left (first position) or up-right and down-right (second position), and
// none of its landing squares allows a second jump, so its jumps show the jump order alone.
TEST_F(MoveGen, JumpsFollowTheirOwnDirectionOrder) {
    const std::string a = Texts({"e5", "f5", "e6", "d5", "c8", "h8", "h3", "c3", "h6"}, list);
    EXPECT_NE(a.find("e5g5 e5e7 e5c5"), std::string::npos) << a;
    const std::string b = Texts({"e5", "f6", "f4", "c8", "h8", "h3", "c3", "c6", "d8"}, list);
    EXPECT_NE(b.find("e5g7 e5g3"), std::string::npos) << b;
}

// The five directions from c3 that are not d3, c4 or d4 lead off the board (cells 0, -6, -7, -5
// and 7), so with those three squares full c3 has no step, only jumps.
TEST_F(MoveGen, PieceInTheCornerWithFullNeighboursHasNoStep) {
    const TBoard p = BoardFromSquares({"c3", "d3", "c4", "d4", "h8", "g8", "h7", "g7", "f8"});
    list.Count = 0;
    GenSteps(p, list);
    const std::string steps = ListTexts(p, list);
    EXPECT_EQ(steps.find("c3"), std::string::npos) << steps;
    GenJumps(p, list);
    const std::string all = ListTexts(p, list);
    for (const char* jump : {"c3e3", "c3c5", "c3e5"}) EXPECT_NE(all.find(jump), std::string::npos) << jump;
}

// A jump sequence never lands on its start square (d4-f4-d4) nor on an earlier landing square.
TEST_F(MoveGen, JumpsNeverReturnToAVisitedSquare) {
    Texts({"d4", "e4", "c3", "h8", "g8", "h7", "g7", "f8", "h6"}, list);
    const TBoard p = BoardFromSquares({"d4", "e4", "c3", "h8", "g8", "h7", "g7", "f8", "h6"});
    for (int k = 0; k < list.Count; ++k) EXPECT_NE(list[k], p) << "entry " << k << " returns to the start";
}

TEST_F(MoveGen, MoveTextOfUnrelatedBoardsIsQuestionMarks) {
    const TBoard p = GoalBoard();
    EXPECT_EQ(MoveText(p, p), "??");
    TBoard q = p;
    q[25] = Empty;
    EXPECT_EQ(MoveText(p, q), "??");
    q[24] = Piece;
    EXPECT_EQ(MoveText(p, q), "f6e6");
}

TEST_F(MoveGen, SharedListIsTheDefault) {
    SuccCount = 0;
    GenSteps(GoalBoard());
    const int steps = SuccCount;
    GenJumps(GoalBoard());
    EXPECT_EQ(SuccCount, 28);
    EXPECT_LT(steps, 28);
}

// The list's capacity is checked on every append, so no position can overflow it unnoticed.
TEST_F(MoveGen, FullListRefusesToOverflow) {
    list.Count = SuccessorCapacity;
    EXPECT_THROW(list.Append(GoalBoard()), std::length_error);
}

// The documented largest list: reached by f4 g4 d5 f5 d6 f6 d7 f7 g7 (index 4,420,946, found by a
// search over all positions) and exceeded nowhere on a sample spread over the index range.
TEST_F(MoveGen, LargestListIsTheDocumentedMaximum) {
    const TBoard most = BoardFromSquares({"f4", "g4", "d5", "f5", "d6", "f6", "d7", "f7", "g7"});
    EXPECT_EQ(PosToIndex(most), 4'420'946);
    GenMoves(most, list);
    EXPECT_EQ(list.Count, 186);
    EXPECT_EQ(MaxSuccessorsSeen, 186);
    int largest = 0;
    for (std::int64_t i = 0; i < PositionCount; i += 4'999) {
        TBoard b;
        IndexToPos(static_cast<std::int32_t>(i), b);
        GenMoves(b, list);
        largest = std::max(largest, list.Count);
    }
    EXPECT_LE(largest, 186);
}
