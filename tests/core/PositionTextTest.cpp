// Reading positions from text: the squares as the tool and the window take them, the index form,
// and the reason for each text that names no position.

#include <gtest/gtest.h>

#include "Unit2.h"

using namespace kvorlan;

// Every way of writing a position names the same nine squares, as words or as one text.
TEST(PositionText, AcceptsEveryWrittenForm) {
    const std::string corner = "c3 d3 e3 c4 d4 e4 c5 d5 e5";
    const char* texts[] = {
        "c3 d3 e3 c4 d4 e4 c5 d5 e5",
        "e5d5c5e4d4c4e3d3c3",
        "C3,D3,E3,c4,d4,e4,c5,d5,E5",
        "  c3, d3 ,e3,,c4\td4\ne4\r\nc5 d5 e5\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const TPositionParse parse = ParsePositionText(text);
        ASSERT_TRUE(parse.Ok()) << static_cast<int>(parse.Fault);
        EXPECT_EQ(BoardSquares(parse.Board), corner);
    }
    const TPositionParse words = ParsePositionWords({"c3d3e3", "c4d4e4,", "c5 d5 e5"});
    ASSERT_TRUE(words.Ok());
    EXPECT_EQ(BoardSquares(words.Board), corner);
}

// Each text that names no position gets its reason and the parts a message quotes.
TEST(PositionText, NamesTheFaultOfEachWrongText) {
    struct Case {
        const char* text;
        TPositionFault fault;
        std::string token, square;
        int count;
    };
    const Case cases[] = {
        {"", TPositionFault::NoSquares, "", "", 0},
        {" ,\n, ", TPositionFault::NoSquares, "", "", 0},
        {"c3d3e3c4d4e4c5d5e", TPositionFault::OddToken, "c3d3e3c4d4e4c5d5e", "", 0},
        {"c3 d3 e3 c4 d4 e4 c5 d5 e55", TPositionFault::OddToken, "e55", "", 0},
        {"c3d3e3c4d4e4c5d5b5", TPositionFault::NotASquare, "c3d3e3c4d4e4c5d5b5", "b5", 0},
        {"c3 d3 e3 c4 d4 e4 c5 d5 i5", TPositionFault::NotASquare, "i5", "i5", 0},
        {"c3 d3 e3 c4 d4 e4 c5 d5 c9", TPositionFault::NotASquare, "c9", "c9", 0},
        {"c3 d3 e3 c4 d4 e4 c5 d5 c2", TPositionFault::NotASquare, "c2", "c2", 0},
        {"position c3", TPositionFault::NotASquare, "position", "po", 0},
        {"c3 d3 e3 c4 d4 e4 c5 d5 C3", TPositionFault::Repeated, "", "c3", 0},
        {"c3d3e3c4d4e4c5d5", TPositionFault::WrongCount, "", "", 8},
        {"c3d3e3c4d4e4c5d5e5f5", TPositionFault::WrongCount, "", "", 10},
        {"h8", TPositionFault::WrongCount, "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TPositionParse parse = ParsePositionText(c.text);
        EXPECT_EQ(parse.Fault, c.fault);
        EXPECT_EQ(parse.Token, c.token);
        EXPECT_EQ(parse.Square, c.square);
        EXPECT_EQ(parse.Count, c.count);
    }
    EXPECT_EQ(BoardSquares(ParsePositionText("c3d3e3c4d4e4c5d5").Board), "c3 d3 e3 c4 d4 e4 c5 d5");
}

// "--index N" names a position by its number, in range only.
TEST(PositionText, IndexFormIsReadAndRangeChecked) {
    for (const char* text : {"--index 4145", "--index=4145", " --index\t4145\n"}) {
        SCOPED_TRACE(text);
        const TPositionParse parse = ParsePositionText(text);
        ASSERT_TRUE(parse.Ok());
        EXPECT_EQ(BoardSquares(parse.Board), "f6 g6 h6 f7 g7 h7 f8 g8 h8");
    }
    const TPositionParse last = ParsePositionText("--index 94143279");
    ASSERT_TRUE(last.Ok());
    EXPECT_EQ(CountPieces(last.Board), PieceCount);
    EXPECT_EQ(PosToIndex(last.Board), 94'143'279);
    const TPositionParse high = ParsePositionText("--index 94143280");
    EXPECT_EQ(high.Fault, TPositionFault::IndexRange);
    EXPECT_EQ(high.Token, "94143280");
    for (const char* text : {"--index", "--index=", "--index x12", "--index 12 13", "--index 1e3", "--index -1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParsePositionText(text).Fault, TPositionFault::BadIndex);
    }
    EXPECT_EQ(ParsePositionText("--index 12 13").Token, "12 13");
}

// The pasted index is decimal however many zeros it starts with, as on the command line.
TEST(PositionText, IndexWithLeadingZerosIsDecimal) {
    struct Case {
        const char* text;
        const char* squares;  // by the position index's own definition
    };
    const Case cases[] = {
        {"--index 00004145", "f6 g6 h6 f7 g7 h7 f8 g8 h8"},  // the goal corner, not index 2149
        {"--index=04145", "f6 g6 h6 f7 g7 h7 f8 g8 h8"},
        {"--index 0", "f7 g7 h7 c8 d8 e8 f8 g8 h8"},
        {"--index 000", "f7 g7 h7 c8 d8 e8 f8 g8 h8"},
        {"--index 01", "e7 g7 h7 c8 d8 e8 f8 g8 h8"},
        {"--index 093628564", "c3 d3 e3 c4 d4 e4 c5 d5 e5"},  // 9 is no octal digit
        {"--index 094143279", "c3 d3 e3 f3 g3 h3 c4 d4 h8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TPositionParse parse = ParsePositionText(c.text);
        ASSERT_TRUE(parse.Ok()) << static_cast<int>(parse.Fault);
        EXPECT_EQ(BoardSquares(parse.Board), c.squares);
    }
    // Ten by the decimal reading; octal would give eight.
    const TPositionParse ten = ParsePositionText("--index 010");
    ASSERT_TRUE(ten.Ok());
    EXPECT_EQ(PosToIndex(ten.Board), 10);
    EXPECT_EQ(ParsePositionText("--index 0094143280").Fault, TPositionFault::IndexRange);
}
