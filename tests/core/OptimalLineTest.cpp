// Optimal lines on distances chosen by hand, and their refusal on distances that disagree.

#include <gtest/gtest.h>

#include <functional>

#include "DistanceFixtures.h"
#include "ErrorText.h"
#include "table/OptimalLine.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

// From B the line takes the first move in list order that goes one level nearer, and ends on the
// goal after exactly as many moves as B's distance. Four moves of B lead to distance 1 (list
// entries 0, 5, 14 and 18: e6f6, e6f7, e7f7, e7f6); the first is neither the lowest index (e6f7)
// nor the last one.
TEST(OptimalLine, FollowsTheFirstMoveOneLevelNearer) {
    auto list = std::make_unique<TSuccessorList>();
    const std::vector<TLineStep> line = OptimalLine(TwoMoveStart(), TMapSource(TwoMoveNeighbourhood()), *list);
    const std::vector<std::int32_t> next = SuccessorIndices(TwoMoveStart());
    ASSERT_EQ(next.size(), 53u);
    EXPECT_LT(next[5], next[0]);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].Move, "e6f6");
    EXPECT_EQ(line[0].Distance, 1);
    EXPECT_EQ(BoardSquares(line[0].After), "f6 g6 h6 e7 g7 h7 f8 g8 h8");
    EXPECT_EQ(line[1].Move, "e7f7");
    EXPECT_EQ(line[1].Distance, 0);
    EXPECT_EQ(line[1].Index, GoalIndex);
    for (const TLineStep& step : line) EXPECT_EQ(PosToIndex(step.After), step.Index);
}

// On the goal the line is empty.
TEST(OptimalLine, IsEmptyOnTheGoal) {
    auto list = std::make_unique<TSuccessorList>();
    EXPECT_TRUE(OptimalLine(GoalBoard(), TMapSource(TwoMoveNeighbourhood()), *list).empty());
}

// Distances that contradict each other anywhere on the way stop the line with the fault named,
// instead of giving a line that is not optimal or does not reach the goal.
TEST(OptimalLine, RefusesDistancesThatDisagree) {
    const std::int32_t b = PosToIndex(TwoMoveStart());
    const std::vector<std::int32_t> next = SuccessorIndices(TwoMoveStart());
    struct Case {
        const char* name;
        std::function<void(TValues&)> damage;
        std::string says;
    };
    const Case cases[] = {
        {"no successor one level nearer",
         [&](TValues& v) {
             for (std::int32_t s : next) v[s] = 2;
         },
         "holds 2, but no move leads to distance 1"},
        {"a successor two levels nearer", [&](TValues& v) { v[next.back()] = 0; },
         "holds 2, but a move leads to a position at distance 0"},
        {"a successor three levels farther", [&](TValues& v) { v[next.back()] = 5; },
         "holds 2, but a move leads to a position at distance 5"},
        {"a successor never reached", [&](TValues& v) { v[next.back()] = 99; }, "is marked as never reached (99)"},
        {"a successor holding no distance", [&](TValues& v) { v[next.back()] = 40; }, "holds 40, which is no distance"},
        {"the start never reached", [&](TValues& v) { v[b] = 99; }, "(e6 g6 h6 e7 g7 h7 f8 g8 h8) is marked as never reached"},
        {"the start at 0", [&](TValues& v) { v[b] = 0; }, "holds 0, but only the goal corner is at distance 0"},
        {"the goal not at 0", [&](TValues& v) { v[GoalIndex] = 3; }, "holds 1, but no move leads to distance 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TValues v = TwoMoveLine();
        c.damage(v);
        auto list = std::make_unique<TSuccessorList>();
        try {
            OptimalLine(TwoMoveStart(), TMapSource(v), *list);
            ADD_FAILURE() << "no fault found";
        } catch (const TBaseDamaged& e) {
            const std::string said = cli::DamageText(e.Damage());
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        }
    }
}

// A board that does not hold nine pieces has no line.
TEST(OptimalLine, NeedsNinePieces) {
    auto list = std::make_unique<TSuccessorList>();
    TBoard eight = GoalBoard();
    eight[GoalCells[0]] = Empty;
    EXPECT_THROW(OptimalLine(eight, TMapSource(TwoMoveLine()), *list), std::invalid_argument);
}
