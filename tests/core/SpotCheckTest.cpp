// Databases known to be wrong: a 0 off the goal corner, the goal not at 0, values that are no
// distance, damage away from the goal. The local check under query and solve finds them wherever
// it is asked, and the spot check finds them without being asked about a position.

#include <gtest/gtest.h>

#include <memory>

#include "DistanceFixtures.h"
#include "FaultSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The lower left corner c3..e5, far from the goal.
TBoard LowerLeft() { return BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}); }

}  // namespace

// Tables of one value fail the local check at the goal corner and far from it, naming what is
// wrong; so a stray 0 beside the goal, and a goal not at 0 under a sound neighbourhood.
TEST(DamagedBase, LocalCheckFindsWrongTablesAnywhere) {
    const std::int32_t goalNeighbour = SuccessorIndices(GoalBoard()).front();
    TValues goalAtThree = TwoMoveLine();
    goalAtThree[GoalIndex] = 3;
    TValues strayZero = TwoMoveLine();
    strayZero[SuccessorIndices(GoalBoard()).back()] = 0;
    struct Case {
        const char* name;
        TMapSource base;
        TBoard at;
        std::string says;
    };
    const Case cases[] = {
        {"all 0 at the goal", TMapSource({}, 0), GoalBoard(),
         "position " + std::to_string(goalNeighbour) + " (e6 g6 h6 f7 g7 h7 f8 g8 h8) holds 0, but only the goal"},
        {"all 0 elsewhere", TMapSource({}, 0), LowerLeft(), "(c3 d3 e3 c4 d4 e4 c5 d5 e5) holds 0, but only the goal"},
        {"all 99 at the goal", TMapSource({}, 99), GoalBoard(), "the goal corner, position 4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8), holds 99 instead of 0"},
        {"all 99 elsewhere", TMapSource({}, 99), LowerLeft(), "(c3 d3 e3 c4 d4 e4 c5 d5 e5) is marked as never reached (99)"},
        {"all 255 at the goal", TMapSource({}, 255), GoalBoard(), "holds 255 instead of 0"},
        {"all 255 elsewhere", TMapSource({}, 255), LowerLeft(), "holds 255, which is no distance"},
        {"a 0 beside the goal", TMapSource(strayZero, 0), GoalBoard(), "holds 0, but only the goal corner"},
        {"the goal at 3 far from it", TMapSource(goalAtThree, 0), TwoMoveStart(), "the goal corner, position 4145"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_unique<TSuccessorList>();
        const std::string fault = Said(LocalFault(c.at, c.base, *list));
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
        EXPECT_THROW(OptimalLine(c.at, c.base, *list), TBaseDamaged);
    }
    auto list = std::make_unique<TSuccessorList>();
    EXPECT_EQ(Said(LocalFault(TwoMoveStart(), TMapSource(TwoMoveLine()), *list)), "");
    EXPECT_EQ(Said(LocalFault(GoalBoard(), TMapSource(TwoMoveLine()), *list)), "");
}

// The spot check passes on distances that agree at the goal and at every spot, and finds damage
// that leaves the goal's neighbourhood sound: a hole over the second half of the file, one spot at
// 0, one spot out of line with its successors.
TEST(DamagedBase, SpotCheckFindsDamageAwayFromTheGoal) {
    const TValues sound = SpotCheckValues();
    EXPECT_TRUE(SpotCheck(TMapSource(sound, 7)).Sound()) << Said(SpotCheck(TMapSource(sound, 7)).Fault);
    for (int k = 1; k < SpotCount; ++k) EXPECT_LT(SpotIndex(k - 1), SpotIndex(k));
    EXPECT_LT(SpotIndex(SpotCount - 1), PositionCount);

    TValues firstHalf;
    for (const auto& [index, value] : sound)
        if (index < PositionCount / 2) firstHalf[index] = value;
    auto list = std::make_unique<TSuccessorList>();
    ASSERT_EQ(Said(LocalFault(GoalBoard(), TMapSource(firstHalf, 0), *list)), "");
    const TSpotResult hole = SpotCheck(TMapSource(firstHalf, 0));
    EXPECT_NE(Said(hole.Fault).find("distance 0"), std::string::npos) << Said(hole.Fault);
    EXPECT_NE(hole.Index, GoalIndex);

    TValues zeroSpot = sound;
    zeroSpot[SpotIndex(SpotCount - 1)] = 0;
    const TSpotResult zero = SpotCheck(TMapSource(zeroSpot, 7));
    EXPECT_EQ(zero.Index, SpotIndex(SpotCount - 1));
    EXPECT_NE(Said(zero.Fault).find("holds 0, but only the goal"), std::string::npos) << Said(zero.Fault);

    TValues farSpot = sound;
    farSpot[SpotIndex(3)] = 9;
    const TSpotResult far = SpotCheck(TMapSource(farSpot, 7));
    EXPECT_EQ(far.Index, SpotIndex(3));
    EXPECT_NE(Said(far.Fault).find("holds 9, but a move leads to a position at distance 4"), std::string::npos) << Said(far.Fault);

    for (std::uint8_t fill : {0, 99, 255}) {
        const TSpotResult whole = SpotCheck(TMapSource({}, fill));
        EXPECT_EQ(whole.Index, GoalIndex) << int(fill);
        EXPECT_NE(Said(whole.Fault), "") << int(fill);
    }
}
