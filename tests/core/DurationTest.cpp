// A span of time as hours:minutes:seconds, worked out by hand for each case.

#include <gtest/gtest.h>

#include <limits>

#include "base/Duration.h"

using namespace kvorlan;

TEST(Duration, ReadsAsHoursMinutesSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "00:00:00"},
        {3.0, "00:00:03"},
        {59.99, "00:00:59"},  // a part of a second is dropped, not rounded up
        {60.0, "00:01:00"},
        {3725.5, "01:02:05"},
        {13.0 * 3600 + 4 * 60 + 5, "13:04:05"},  // no half of the day
        {90'061.0, "25:01:01"},                  // past a day the hours go on
        {100.0 * 3600, "100:00:00"},
        {-4.0, "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}
