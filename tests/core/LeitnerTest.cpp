// The Leitner schedule: a right answer moves an exercise up a box and waits longer, a wrong one
// sends it back to box 1; the intervals are 1, 3, 7, 14 and 30 days.

#include <gtest/gtest.h>

#include "journal/Leitner.h"

using namespace kvorlan;

namespace {

constexpr std::int64_t Now = 1'800'000'000'000;  // some moment in 2027, in milliseconds
constexpr std::int64_t Day = 86'400'000;

TEST(Leitner, ANewExerciseIsDueAtOnceInTheFirstBox) {
    EXPECT_EQ(NewExercise(Now), (TLeitnerState{1, Now}));
}

TEST(Leitner, RightMovesUpAndWaitsLongerWrongGoesBackToTheStart) {
    struct TCase {
        int Box;
        bool Right;
        int NewBox;
        int Days;
    };
    const TCase cases[] = {
        {1, true, 2, 3},  {2, true, 3, 7},  {3, true, 4, 14}, {4, true, 5, 30},
        {5, true, 5, 30},  // the last box keeps its interval
        {1, false, 1, 1}, {3, false, 1, 1}, {5, false, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.Box << (c.Right ? " right" : " wrong"));
        // The state's old due time plays no part: the interval counts from the answer.
        EXPECT_EQ(Answered({c.Box, Now - 5 * Day}, c.Right, Now), (TLeitnerState{c.NewBox, Now + c.Days * Day}));
    }
}

TEST(Leitner, IntervalsGrowAlongARunOfRightAnswers) {
    TLeitnerState state = NewExercise(Now);
    std::int64_t previous = 0;
    for (int k = 0; k < 6; ++k) {
        const std::int64_t at = state.Due;
        state = Answered(state, true, at);
        EXPECT_GE(state.Due - at, previous) << "answer " << k + 1;
        previous = state.Due - at;
    }
    EXPECT_EQ(previous, 30 * Day);
    EXPECT_THROW(BoxDays(0), std::out_of_range);
    EXPECT_THROW(BoxDays(6), std::out_of_range);
}

}  // namespace
