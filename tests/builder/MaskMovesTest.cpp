// The compact successor generator against the full list, on chosen positions and a large sample.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

#include "MoveSetCheck.h"
#include "TestSupport.h"

using namespace kvorlan;
using kvorlan::test::CheckMoveSet;

namespace {

struct TNamedPosition {
    const char* What;
    std::initializer_list<std::string_view> Squares;
};

// Positions where a fault would show: the corners, pieces on every edge (a shift that wraps
// round a row end), a jump ring that leads back to the start square, long jump chains, and
// positions whose full list repeats entries.
const TNamedPosition NamedPositions[] = {
    {"goal corner", {"f6", "g6", "h6", "f7", "g7", "h7", "f8", "g8", "h8"}},
    {"lower left corner", {"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}},
    {"lowest index", {"f7", "g7", "h7", "c8", "d8", "e8", "f8", "g8", "h8"}},
    {"highest index", {"c3", "d3", "e3", "f3", "g3", "h3", "c4", "d4", "h8"}},
    {"file h and file c", {"h3", "h4", "h5", "h6", "h7", "c4", "c5", "c6", "c7"}},
    {"ranks 3 and 8", {"c3", "e3", "g3", "h3", "d8", "f8", "h8", "c8", "e8"}},
    {"ring back to the start", {"c3", "d3", "e4", "d5", "c4", "h8", "g8", "h7", "g7"}},
    {"checkerboard of jumps", {"d4", "f4", "h4", "d6", "f6", "h6", "d8", "f8", "c3"}},
    {"long diagonal", {"c3", "d4", "e5", "f6", "g7", "h8", "e3", "c5", "h3"}},
    {"pieces far apart", {"c3", "h3", "c8", "h8", "e5", "f6", "d7", "g4", "e8"}},
};

}  // namespace

TEST(MaskMoves, ChosenPositionsGiveExactlyTheDistinctListEntries) {
    auto list = std::make_unique<TSuccessorList>();
    for (const auto& p : NamedPositions) {
        const TBoard b = BoardFromSquares(p.Squares);
        SCOPED_TRACE(p.What);
        EXPECT_EQ(CheckMoveSet(PosToIndex(b), *list), "");
    }
}

// The ring c3-e3-e5-c5 leads back to c3, which the piece may not land on; the pieces of the
// goal corner give the 26 distinct successors behind the level count 27.
TEST(MaskMoves, CountsOfKnownPositions) {
    TMask out[MaxSuccessorsSeen];
    EXPECT_EQ(MaskSuccessors(BoardToMask(GoalBoard()), out), 26);
    const TBoard ring = BoardFromSquares({"c3", "d3", "e4", "d5", "c4", "h8", "g8", "h7", "g7"});
    std::array<TWide, 64> targets{};
    AllJumpTargets(TJumpMap(MaskToWide(BoardToMask(ring))), targets);
    const TWide jumps = targets[0];
    EXPECT_EQ(jumps & 1, 0u) << "the piece lands on its own start square";
    TBoard landing;
    MaskToBoard(WideToMask(jumps), landing);
    EXPECT_EQ(BoardSquares(landing), "e3 c5 e5");
}

TEST(MaskMoves, SampleOfIndicesGivesExactlyTheDistinctListEntries) {
    auto list = std::make_unique<TSuccessorList>();
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<std::int32_t> pick(0, PositionCount - 1);
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < 2000; ++i) {
        indices.push_back(i);
        indices.push_back(PositionCount - 1 - i);
    }
    for (int k = 0; k < 150'000; ++k) indices.push_back(pick(rng));
    int failures = 0;
    for (std::int32_t i : indices) {
        const std::string bad = CheckMoveSet(i, *list);
        if (!bad.empty() && ++failures <= 5) ADD_FAILURE() << bad;
    }
    EXPECT_EQ(failures, 0);
}

// The mirror across c3-h8 swaps rows and columns, undoes itself, keeps the goal corner and keeps
// the padding clear.
TEST(MaskMoves, MirrorSwapsRowsAndColumns) {
    const auto mirror = [](std::initializer_list<std::string_view> squares) {
        TBoard b;
        MaskToBoard(WideToMask(MirrorWide(MaskToWide(BoardToMask(BoardFromSquares(squares))))), b);
        return BoardSquares(b);
    };
    EXPECT_EQ(mirror({"c4"}), "d3");
    EXPECT_EQ(mirror({"h3"}), "c8");
    EXPECT_EQ(mirror({"e7", "c3", "h8"}), "c3 g5 h8");
    EXPECT_EQ(MirrorWide(MaskToWide(BoardToMask(GoalBoard()))), MaskToWide(BoardToMask(GoalBoard())));
    for (int b = 0; b < 64; ++b) {
        const TWide w = TWide{1} << b;
        if ((w & WideSquares) == 0) continue;
        EXPECT_EQ(MirrorWide(MirrorWide(w)), w);
        EXPECT_NE(MirrorWide(w) & WideSquares, 0u) << "bit " << b;
        EXPECT_EQ(TWide{1} << MirrorBits[static_cast<std::size_t>(b)], MirrorWide(w));
    }
}
