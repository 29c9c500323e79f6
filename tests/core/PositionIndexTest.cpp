#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;

namespace {

TBoard FromText(const std::string& squares) {
    TBoard b = EmptyBoard;
    for (std::size_t i = 0; i + 1 < squares.size(); i += 3) b[ParseSquare(squares.substr(i, 2))] = Piece;
    return b;
}

}  // namespace

TEST(PositionIndex, BinomialTable) {
    EXPECT_EQ(Binom[35][8], 70'607'460);  // C(35, 9)
    EXPECT_EQ(Binom[8][8], 0);            // C(8, 9)
    EXPECT_EQ(Binom[9][8], 1);            // C(9, 9)
    EXPECT_EQ(Binom[35][0], 35);
    EXPECT_EQ(Binom[35][9], 183'579'396);  // C(35, 10)
    EXPECT_EQ(Binom[35][8] + Binom[35][7], PositionCount);  // C(36, 9) by Pascal's rule
}

// Known numbers of the file format; the ninth term is the gap between the last two pieces.
TEST(PositionIndex, KnownIndices) {
    struct Case { const char* squares; std::int32_t index; };
    const Case cases[] = {
        {"f7 g7 h7 c8 d8 e8 f8 g8 h8", 0},
        {"e7 g7 h7 c8 d8 e8 f8 g8 h8", 1},
        {"f6 g6 h6 f7 g7 h7 f8 g8 h8", GoalIndex},
        {"c3 d3 e3 f3 g3 h3 c4 d4 e4", 94'143'252},
        {"c3 d3 e3 f3 g3 h3 c4 d4 h8", 94'143'279},
        {"c3 d3 e3 c4 d4 e4 c5 d5 e5", 93'628'564},
    };
    for (const Case& c : cases) {
        const TBoard b = FromText(c.squares);
        EXPECT_EQ(PosToIndex(b), c.index) << c.squares;
        EXPECT_EQ(RankMask(BoardToMask(b)), c.index) << c.squares;
        TBoard back;
        IndexToPos(c.index, back);
        EXPECT_EQ(back, b) << c.squares;
        EXPECT_EQ(UnrankMask(c.index), BoardToMask(b)) << c.squares;
    }
}

TEST(PositionIndex, IndexToPosOverwritesTheWholeBoard) {
    TBoard b;
    b.Cells.fill(Visited);
    IndexToPos(GoalIndex, b);
    EXPECT_EQ(b, GoalBoard());
}

TEST(PositionIndex, MaskAndBoardFormsConvert) {
    const TBoard b = FromText("c3 h3 c4 e5 f6 d7 h7 c8 h8");
    const TMask m = BoardToMask(b);
    EXPECT_EQ(m, (TMask{1} << 0) | (TMask{1} << 5) | (TMask{1} << 6) | (TMask{1} << 14) | (TMask{1} << 21) |
                     (TMask{1} << 25) | (TMask{1} << 29) | (TMask{1} << 30) | (TMask{1} << 35));
    TBoard back;
    MaskToBoard(m, back);
    EXPECT_EQ(back, b);
}

// The mask holds bit `ordinal` exactly when that square holds a piece: whatever the other squares
// hold (empty, visited by a jump search, or any other value, a piece's value plus 2^16 included)
// and whatever the cells off the board hold.
TEST(PositionIndex, BoardToMaskReadsEverySquareAndNothingElse) {
    const std::int32_t notPieces[] = {Empty, Visited, OffBoard, Piece + (1 << 16), Piece - (1 << 16), INT32_MIN};
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int round = 0; round < 2000; ++round) {
        TBoard b;
        TMask expected = 0;
        for (int cell = LowestCell; cell <= HighestCell; ++cell) {
            const std::uint64_t r = next();
            // Off the board, a piece too; on the squares, a piece one time in three.
            const bool piece = r % 3 == 0 || (!IsSquare(cell) && round % 2 == 0);
            b[cell] = piece ? Piece : notPieces[r / 3 % std::size(notPieces)];
            if (piece && IsSquare(cell)) expected |= TMask{1} << CellToOrdinal(cell);
        }
        ASSERT_EQ(BoardToMask(b), expected) << "round " << round;
    }
    for (int ordinal = 0; ordinal < SquareCount; ++ordinal) {
        TBoard b = EmptyBoard;
        b[OrdinalToCell(ordinal)] = Piece;
        EXPECT_EQ(BoardToMask(b), TMask{1} << ordinal) << ordinal;
    }
}

// A sample spread over the whole range, in every build; the optimised build also checks every
// index (FullScanTest).
TEST(PositionIndex, SampledRoundTripOfBothPaths) {
    for (std::int64_t i = 0; i < PositionCount; i += 9'973) {
        const auto index = static_cast<std::int32_t>(i);
        TBoard b;
        IndexToPos(index, b);
        ASSERT_EQ(CountPieces(b), 9);
        ASSERT_EQ(PosToIndex(b), index);
        ASSERT_EQ(UnrankMask(index), BoardToMask(b));
        ASSERT_EQ(RankMask(BoardToMask(b)), index);
    }
    for (std::int32_t index : {0, 1, GoalIndex, PositionCount - 2, PositionCount - 1}) {
        ASSERT_EQ(RankMask(UnrankMask(index)), index);
    }
}

// Stepping to the next index agrees with unranking it, across carries of every length.
TEST(PositionIndex, NextMaskStepsToTheNextIndex) {
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{GoalIndex}, std::int64_t{50'000'000},
                               std::int64_t{PositionCount - 5'000}}) {
        TMask m = UnrankMask(static_cast<std::int32_t>(start));
        for (std::int64_t i = start + 1; i < std::min<std::int64_t>(start + 5'000, PositionCount); ++i) {
            m = NextMask(m);
            ASSERT_EQ(m, UnrankMask(static_cast<std::int32_t>(i))) << "index " << i;
        }
    }
}

TEST(PositionIndex, WideFormRanksLikeTheCompactForm) {
    for (std::int64_t i = 0; i < PositionCount; i += 7'919) {
        const auto index = static_cast<std::int32_t>(i);
        const TWide w = UnrankWide(index);
        ASSERT_EQ(w & ~WideSquares, 0u);
        ASSERT_EQ(WideToMask(w), UnrankMask(index));
        ASSERT_EQ(MaskToWide(UnrankMask(index)), w);
        ASSERT_EQ(RankWide(w), index);
    }
}
