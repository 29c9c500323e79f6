// Reading positions from command-line words.

#include <gtest/gtest.h>

#include "CliErrors.h"
#include "PositionArg.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;

namespace {

// The message of the usage error `words` raise, or "" when they are accepted.
std::string ErrorOf(const std::vector<std::string>& words) {
    // Only TUsageError is turned into text; an exception of another type passes through and fails
    // the calling test.
    try {
        ParsePosition(words);
    } catch (const TUsageError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Every accepted way of writing a position gives the same nine squares.
TEST(PositionArg, AcceptsEveryWrittenForm) {
    struct Case {
        std::vector<std::string> words;
        std::string squares;
    };
    // BoardSquares writes squares in lower case, row by row from row 3 up and from file c to h, so
    // "h8g8f8h7g7f7h6g6f6" must come back as this same text.
    const std::string goal = "f6 g6 h6 f7 g7 h7 f8 g8 h8";
    const std::string corner = "c3 d3 e3 c4 d4 e4 c5 d5 e5";
    const Case cases[] = {
        {{"f6g6h6f7g7h7f8g8h8"}, goal},
        {{"h8g8f8h7g7f7h6g6f6"}, goal},                                   // any order
        {{"F6G6H6f7g7h7F8g8H8"}, goal},                                   // any case
        {{"c3,d3,e3,c4,d4,e4,c5,d5,e5"}, corner},
        {{"c3, d3, e3 ,c4,,d4 e4\tc5 d5 e5"}, corner},                    // mixed separators
        {{"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}, corner}, // one word each
        {{"c3d3e3", "c4d4e4,", "c5d5e5"}, corner},                        // groups
        {{" e5d5c5e4d4c4e3d3c3 "}, corner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        EXPECT_EQ(BoardSquares(ParsePosition(c.words)), c.squares);
    }
}

// Each wrong position is refused with a message naming what is wrong.
TEST(PositionArg, RefusesWrongPositionsAndSaysWhy) {
    struct Case {
        std::vector<std::string> words;
        // A fragment of the message, not the whole of it.
        std::string says;
    };
    // A piece is cut into pairs of characters, so an odd length is refused as a whole: "e55" is no
    // list, while "33" is one pair that names no square. A bad pair inside a longer run is quoted
    // along with that run. Case is dropped before duplicates are looked for, so "C3" repeats c3.
    const Case cases[] = {
        {{}, "no position given"},
        {{"", " , "}, "no position given"},
        {{"c3d3e3c4d4e4c5d5"}, "nine pieces, but 8 squares are given (c3 d3 e3 c4 d4 e4 c5 d5)"},
        {{"c3d3e3c4d4e4c5d5e5f5"}, "but 10 squares are given"},
        {{"c3"}, "but 1 square is given"},
        {{"c3d3e3c4d4e4c5d5b5"}, "\"b5\" in \"c3d3e3c4d4e4c5d5b5\" is not a square"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,i5"}, "\"i5\" is not a square"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,c9"}, "\"c9\" is not a square"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,c2"}, "\"c2\" is not a square"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,33"}, "\"33\" is not a square"},
        {{"c3d3e3c4d4e4c5d5e"}, "\"c3d3e3c4d4e4c5d5e\" is not a list of squares"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,e55"}, "\"e55\" is not a list of squares"},
        {{"c3,d3,e3,c4,d4,e4,c5,d5,C3"}, "square c3 is given twice"},
        {{"c3d3e3c4d4e4c5d5d5"}, "square d5 is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        // Words accepted by mistake give "", which contains none of the fragments, so they fail
        // here too.
        EXPECT_NE(ErrorOf(c.words).find(c.says), std::string::npos) << ErrorOf(c.words);
    }
}

// An index names a position by its number; squares and an index together are refused.
TEST(PositionArg, IndexGivesThePositionAndIsRangeChecked) {
    EXPECT_EQ(BoardSquares(PositionFromIndex(4'145)), "f6 g6 h6 f7 g7 h7 f8 g8 h8");
    // The two ends of the range: nine of the 36 squares c3 to h8 can be chosen in 94,143,280 ways,
    // numbered from 0.
    EXPECT_EQ(BoardSquares(PositionFromIndex(0)), "f7 g7 h7 c8 d8 e8 f8 g8 h8");
    EXPECT_EQ(BoardSquares(PositionFromIndex(94'143'279)), "c3 d3 e3 f3 g3 h3 c4 d4 h8");
    // The low 32 bits of 1 << 40 are all zero, so an index narrowed before the range check would
    // pass as 0.
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{94'143'280}, std::int64_t{1} << 40})
        EXPECT_THROW(PositionFromIndex(bad), TUsageError) << bad;
    EXPECT_EQ(BoardSquares(ChoosePosition({}, true, 4'145)), "f6 g6 h6 f7 g7 h7 f8 g8 h8");
    // Index 0 is a valid position, so the flag and not the number tells whether an index was
    // given.
    EXPECT_EQ(BoardSquares(ChoosePosition({"f6g6h6f7g7h7f8g8h8"}, false, 0)), "f6 g6 h6 f7 g7 h7 f8 g8 h8");
    // Refused even though both name the same position.
    EXPECT_THROW(ChoosePosition({"f6g6h6f7g7h7f8g8h8"}, true, 4'145), TUsageError);
    EXPECT_THROW(ChoosePosition({}, false, 0), TUsageError);
}
