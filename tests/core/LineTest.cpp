// Lines as text: the start position then the moves, as the window copies a line and the terminal
// tool's review reads it, solve's output as moves, and the reason for each text that is no line.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;

namespace {

const TBoard Corner = BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"});

TMove Move(std::string_view from, std::string_view to) { return {ParseSquare(from), ParseSquare(to)}; }

}  // namespace

// A move is two square names together in any case; anything else is none.
TEST(LineText, ReadsAMoveAsTwoSquares) {
    TMove m;
    ASSERT_TRUE(ParseMove("e3f4", m));
    EXPECT_EQ(m, Move("e3", "f4"));
    EXPECT_EQ(m.Text(), "e3f4");
    ASSERT_TRUE(ParseMove("H8C3", m));
    EXPECT_EQ(m.Text(), "h8c3");
    for (const char* text : {"", "e3", "e3f", "e3f44", "e3-f4", "c2c3", "e3i4", "3e4f"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseMove(text, m));
    }
}

// The start and the moves in every form the window and the tool write them.
TEST(LineText, ReadsTheStartThenTheMoves) {
    const std::vector<TMove> moves = {Move("e3", "f4"), Move("e4", "f5")};
    const char* texts[] = {
        "c3 d3 e3 c4 d4 e4 c5 d5 e5\ne3f4 e4f5\n",
        "C3D3E3C4D4E4C5D5E5 E3F4,e4f5",
        "c3,d3,e3,c4,d4,e4,c5,d5,e5, e3f4\r\ne4f5",
        "e5d5c5 e4d4c4 e3d3c3  e3f4 7 e4f5 6\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const TLineParse parse = ParseLineText(text);
        ASSERT_TRUE(parse.Ok()) << static_cast<int>(parse.Fault) << " " << parse.Token;
        EXPECT_EQ(parse.Position.Board, Corner);
        EXPECT_EQ(parse.Moves, moves);
    }
    const TLineParse start = ParseLineWords({"c3d3e3c4d4e4c5d5e5"});
    ASSERT_TRUE(start.Ok());
    EXPECT_TRUE(start.Moves.empty());
}

// solve prints a move and the distance after it on each line; the distances are passed over.
TEST(LineText, ReadsSolvesOutputAsMoves) {
    const std::vector<TMove> moves = {Move("e6", "f6"), Move("e7", "f7")};
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"e6f6 1\ne7f7 0\n"}, {"e6f6", "1", "e7f7", "0"}, {"e6f6", "e7f7"}}) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const TLineParse parse = ParseMoveWords(words);
        ASSERT_TRUE(parse.Ok()) << parse.Token;
        EXPECT_EQ(parse.Moves, moves);
    }
    EXPECT_TRUE(ParseMoveWords({" \n"}).Ok());
    EXPECT_TRUE(ParseMoveWords({" \n"}).Moves.empty());
}

// Each text that is no line gets its reason: the start's, or the word that is no move and the
// number of the move it stands for.
TEST(LineText, NamesTheFaultOfEachWrongText) {
    const std::string start = "c3 d3 e3 c4 d4 e4 c5 d5 e5 ";
    struct Case {
        std::string text;
        TLineFault fault;
        TPositionFault position;
        int number;
        std::string token;
    };
    const Case cases[] = {
        {"", TLineFault::Position, TPositionFault::NoSquares, 0, ""},
        {"c3 d3 e3 c4 d4 e4 c5 d5", TLineFault::Position, TPositionFault::WrongCount, 0, ""},
        // Eight squares and a move: the move's squares are read as the ninth and tenth.
        {"c3 d3 e3 c4 d4 e4 c5 d5 e3f4", TLineFault::Position, TPositionFault::Repeated, 0, ""},
        {"c3 d3 e3 c4 d4 e4 c5 d5 f6g6", TLineFault::Position, TPositionFault::WrongCount, 0, ""},
        {"c3 d3 e3 c4 d4 e4 c5 d5 x5 e3f4", TLineFault::Position, TPositionFault::NotASquare, 0, ""},
        {start + "e3f", TLineFault::NotAMove, TPositionFault::None, 1, "e3f"},
        {start + "e3f4 e4f5 x9y9", TLineFault::NotAMove, TPositionFault::None, 3, "x9y9"},
        {start + "12 e3f4", TLineFault::NotAMove, TPositionFault::None, 1, "12"},
        {start + "e3f4 1 2", TLineFault::NotAMove, TPositionFault::None, 2, "2"},
        {start + "e3-f4", TLineFault::NotAMove, TPositionFault::None, 1, "e3-f4"},
        {start + "e3f4 e4f5\xc3\xa9", TLineFault::NotAMove, TPositionFault::None, 2, "e4f5\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TLineParse parse = ParseLineText(c.text);
        EXPECT_EQ(parse.Fault, c.fault);
        EXPECT_EQ(parse.Position.Fault, c.position);
        EXPECT_EQ(parse.MoveNumber, c.number);
        EXPECT_EQ(parse.Token, c.token);
        EXPECT_EQ(static_cast<int>(parse.Moves.size()), c.number > 0 ? c.number - 1 : 0);
    }
}

// The text of a line is the start as the tool prints a position, then the moves; it reads back
// as the same line.
TEST(LineText, FormatsALineThatReadsBack) {
    const std::vector<TMove> moves = {Move("e3", "f4"), Move("d4", "f6"), Move("c3", "c4")};
    const std::string text = FormatLine(Corner, moves);
    EXPECT_EQ(text, "c3 d3 e3 c4 d4 e4 c5 d5 e5\ne3f4 d4f6 c3c4\n");
    const TLineParse parse = ParseLineText(text);
    ASSERT_TRUE(parse.Ok());
    EXPECT_EQ(parse.Position.Board, Corner);
    EXPECT_EQ(parse.Moves, moves);
    EXPECT_EQ(FormatLine(Corner, {}), "c3 d3 e3 c4 d4 e4 c5 d5 e5\n");
}
