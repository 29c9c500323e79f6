// Judging one stored distance against the distances one move away, and a value on its own.

#include <gtest/gtest.h>

#include <memory>

#include "DistanceFixtures.h"
#include "FaultSupport.h"
#include "table/LevelCheck.h"
#include "Unit2.h"

using namespace kvorlan;

// Every fault is told apart, and values that are no level among the successors are left to their
// own verdict.
TEST(LevelCheck, JudgesEachKindOfFault) {
    struct Case {
        std::int32_t index;
        int distance;
        std::vector<std::uint8_t> next;
        TLevelFault fault;
        int nearest, farthest;
    };
    const std::int32_t other = 123'456;
    const Case cases[] = {
        {GoalIndex, 0, {1, 1, 1}, TLevelFault::None, 1, 1},
        {GoalIndex, 0, {}, TLevelFault::None, -1, -1},
        {GoalIndex, 0, {1, 2}, TLevelFault::NextTooHigh, 1, 2},
        {GoalIndex, 3, {2}, TLevelFault::GoalNotZero, 2, 2},
        {GoalIndex, 99, {}, TLevelFault::GoalNotZero, -1, -1},
        {other, 99, {4}, TLevelFault::Unreached, 4, 4},
        {other, 31, {}, TLevelFault::NotALevel, -1, -1},
        {other, 200, {}, TLevelFault::NotALevel, -1, -1},
        {other, 0, {1}, TLevelFault::StrayZero, 1, 1},
        {other, 5, {4, 5, 6}, TLevelFault::None, 4, 6},
        {other, 5, {6, 4}, TLevelFault::None, 4, 6},
        {other, 1, {0, 2, 1}, TLevelFault::None, 0, 2},
        {other, 30, {29, 30}, TLevelFault::None, 29, 30},
        {other, 5, {5, 6}, TLevelFault::NoPrevious, 5, 6},
        {other, 5, {}, TLevelFault::NoPrevious, -1, -1},
        {other, 5, {99, 255}, TLevelFault::NoPrevious, -1, -1},
        {other, 5, {4, 3}, TLevelFault::NextTooLow, 3, 4},
        {other, 5, {6, 0}, TLevelFault::NextTooLow, 0, 6},
        {other, 5, {4, 7}, TLevelFault::NextTooHigh, 4, 7},
        {other, 5, {4, 99, 31, 200}, TLevelFault::None, 4, 4},
        // Sixteen and more successors, which are taken sixteen at a time: the nearest and the
        // farthest among the first sixteen or in the rest, values that are no level among them,
        // and 30 beside 31.
        {other, 5, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 4, 6}, TLevelFault::None, 4, 6},
        {other, 5, {99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 3,
                    200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 7},
         TLevelFault::NextTooLow, 3, 7},
        {other, 5, {99, 31, 255, 32, 99, 31, 255, 32, 99, 31, 255, 32, 99, 31, 255, 32}, TLevelFault::NoPrevious, -1, -1},
        {other, 30, {31, 31, 31, 31, 31, 31, 31, 31, 30, 29, 31, 31, 31, 31, 31, 31}, TLevelFault::None, 29, 30},
        {other, 2, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 99, 4}, TLevelFault::NextTooHigh, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " distance " << c.distance << " next "
                                          << ::testing::PrintToString(c.next));
        const TLevelVerdict v = JudgeLevel(c.index, c.distance, c.next.data(), static_cast<int>(c.next.size()));
        EXPECT_EQ(v.Fault, c.fault) << cli::LevelFaultName(v.Fault);
        EXPECT_EQ(v.Distance, c.distance);
        EXPECT_EQ(v.Nearest, c.nearest);
        EXPECT_EQ(v.Farthest, c.farthest);
    }
}

// The sentences name the position by index and squares and give the values that disagree.
TEST(LevelCheck, FaultTextsNameThePositionAndTheValues) {
    struct Case {
        std::int32_t index;
        TLevelVerdict verdict;
        std::string text;
    };
    const Case cases[] = {
        {0, {TLevelFault::Unreached, 99, -1, -1},
         "position 0 (f7 g7 h7 c8 d8 e8 f8 g8 h8) is marked as never reached (99)"},
        {1, {TLevelFault::StrayZero, 0, -1, -1},
         "position 1 (e7 g7 h7 c8 d8 e8 f8 g8 h8) holds 0, but only the goal corner is at distance 0"},
        {GoalIndex, {TLevelFault::GoalNotZero, 4, -1, -1},
         "the goal corner, position 4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8), holds 4 instead of 0"},
        {0, {TLevelFault::NoPrevious, 7, 8, 8},
         "position 0 (f7 g7 h7 c8 d8 e8 f8 g8 h8) holds 7, but no move leads to distance 6 (the nearest successor "
         "holds 8)"},
        {0, {TLevelFault::NextTooLow, 7, 2, 8},
         "position 0 (f7 g7 h7 c8 d8 e8 f8 g8 h8) holds 7, but a move leads to a position at distance 2"},
        {0, {TLevelFault::NextTooHigh, 7, 6, 12},
         "position 0 (f7 g7 h7 c8 d8 e8 f8 g8 h8) holds 7, but a move leads to a position at distance 12"},
        {0, {TLevelFault::NotALevel, 77, -1, -1}, "position 0 (f7 g7 h7 c8 d8 e8 f8 g8 h8) holds 77, which is no distance"},
    };
    for (const Case& c : cases) {
        TLevelVerdict at = c.verdict;
        at.Index = c.index;
        EXPECT_EQ(cli::LevelFaultText(at), c.text);
    }
}

// A value on its own: a 0 is sound only at the goal corner, which must hold 0; 99 and the values
// above 30 are never distances.
TEST(DamagedBase, ValueFaultJudgesAValueAlone) {
    struct Case {
        std::int32_t index;
        int value;
        TLevelFault fault;
    };
    const std::int32_t other = 4'146;
    const Case cases[] = {
        {GoalIndex, 0, TLevelFault::None},       {GoalIndex, 1, TLevelFault::GoalNotZero},
        {GoalIndex, 99, TLevelFault::GoalNotZero}, {GoalIndex, 255, TLevelFault::GoalNotZero},
        {other, 0, TLevelFault::StrayZero},      {other, 1, TLevelFault::None},
        {other, 30, TLevelFault::None},          {other, 31, TLevelFault::NotALevel},
        {other, 99, TLevelFault::Unreached},     {other, 255, TLevelFault::NotALevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " holding " << c.value);
        EXPECT_EQ(ValueFault(c.index, c.value), c.fault) << cli::LevelFaultName(ValueFault(c.index, c.value));
    }
}

// Around the two-move line the neighbourhood check passes at every position of the line. A
// successor of B changed to a level its neighbour B allows (1 or 3 beside B's 2) passes the check
// of B alone, as it would print a wrong total; the neighbourhood check refuses it: at 1 by that
// successor's own successors, naming it, at 3 by them or by another successor of B next to it
// that is judged first.
TEST(LevelCheck, NeighbourhoodCheckFindsAChangedSuccessorTheLocalCheckLetsThrough) {
    const test::TValues sound = test::TwoMoveNeighbourhood();
    auto list = std::make_unique<TSuccessorList>();
    for (const TBoard& at : {test::TwoMoveStart(), GoalBoard()}) {
        EXPECT_EQ(test::Said(NeighbourhoodFault(at, test::TMapSource(sound), *list)), "");
        EXPECT_EQ(test::Said(LocalFault(at, test::TMapSource(sound), *list)), "");
    }
    int judged = 0;
    for (const std::int32_t s : test::SuccessorIndices(test::TwoMoveStart())) {
        if (sound.at(s) != 2) continue;
        for (const std::uint8_t wrong : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << "successor " << s << " at " << int(wrong));
            test::TValues changed = sound;
            changed[s] = wrong;
            EXPECT_EQ(test::Said(LocalFault(test::TwoMoveStart(), test::TMapSource(changed), *list)), "");
            const std::string fault = test::Said(NeighbourhoodFault(test::TwoMoveStart(), test::TMapSource(changed), *list));
            EXPECT_EQ(fault.rfind("position ", 0), 0u) << fault;
            if (wrong == 1) {
                EXPECT_EQ(fault.rfind("position " + std::to_string(s) + " (", 0), 0u) << fault;
            }
            ++judged;
        }
    }
    EXPECT_GT(judged, 40);
}

// JudgePosition reads each distinct successor once and gives the verdict JudgeLevel gives on the
// whole move list, repeated moves and all.
TEST(LevelCheck, JudgePositionAgreesWithTheWholeMoveList) {
    const test::TValues values = test::TwoMoveNeighbourhood();
    const test::TMapSource base(values, 7);
    auto list = std::make_unique<TSuccessorList>();
    for (const auto& [index, value] : values) {
        TBoard p;
        IndexToPos(index, p);
        GenMoves(p, *list);
        std::vector<std::uint8_t> next;
        for (int k = 0; k < list->Count; ++k) next.push_back(base.Distance(PosToIndex((*list)[k])));
        const TLevelVerdict whole = JudgeLevel(index, value, next.data(), list->Count);
        const TLevelVerdict v = JudgePosition(index, base);
        ASSERT_EQ(v.Fault, whole.Fault) << index;
        ASSERT_EQ(v.Nearest, whole.Nearest) << index;
        ASSERT_EQ(v.Farthest, whole.Farthest) << index;
    }
}
