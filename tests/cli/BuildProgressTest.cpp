// The build's progress line laid out for terminals of every width, and the width itself as the
// COLUMNS variable gives it.

#include <gtest/gtest.h>

#include <string>

#include "BuildProgress.h"
#include "puzzle/PositionIndex.h"
#include "TerminalWidth.h"

using namespace kvorlan;
using namespace kvorlan::cli;

namespace {

// Level 12, half the positions labelled, 10 s taken: 10 s to go at the same pace.
std::string HalfWay(int width) { return TTerminalReports::Line(12, PositionCount / 2, 10.0, width); }

// Appended piece by piece: GCC 12 warns (-Wrestrict, falsely) on a literal + a temporary string.
std::string Bar(int done, int left) {
    std::string bar = "[";
    bar.append(done, '#').append(left, '-').append("] ");
    return bar;
}

const std::string Timed = "level 12  50.00%  00:00:10 elapsed";
const std::string Estimated = Timed + ", about 00:00:10 left";

}  // namespace

// As the terminal narrows the bar shrinks, then the estimate goes, then the bar, then the time.
TEST(BuildProgressLine, NarrowerTerminalsDropTheEstimateThenTheBar) {
    struct Case {
        int width;
        std::string line;
    };
    const Case cases[] = {
        {200, Bar(15, 15) + Estimated},
        {89, Bar(15, 15) + Estimated},   // 88 columns used, one left free
        {88, Bar(14, 15) + Estimated},   // the bar gives up a cell
        {69, Bar(5, 5) + Estimated},     // the shortest bar still worth showing
        {68, Bar(15, 15) + Timed},       // the estimate goes before the bar gets shorter than that
        {48, Bar(5, 5) + Timed},
        {47, Timed},
        {35, Timed},
        {34, "level 12  50.00%"},
        {10, "level 12 "},
        {1, ""},
        {0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HalfWay(c.width), c.line) << "width " << c.width;
}

// Whatever the width, the line leaves the terminal's last column free, so it never wraps, and
// the estimate is never kept at the cost of the bar.
TEST(BuildProgressLine, NeverReachesTheLastColumn) {
    for (int width = 1; width <= 300; ++width) {
        for (std::int64_t labelled : {std::int64_t{0}, std::int64_t{PositionCount} / 3, std::int64_t{PositionCount}}) {
            const std::string line = TTerminalReports::Line(15, labelled, 3725.0, width);
            EXPECT_LT(line.size(), static_cast<std::size_t>(width)) << "width " << width << ": " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos);
            if (line.find(" left") != std::string::npos) {
                EXPECT_EQ(line.front(), '[') << "width " << width;
            }
        }
    }
}

// No estimate before 2% of the positions are labelled, nor once all are.
TEST(BuildProgressLine, EstimatesOnlyPartWay) {
    EXPECT_EQ(TTerminalReports::Line(1, 27, 0.1, 200), Bar(0, 30) + "level 1  0.00%  00:00:00 elapsed");
    EXPECT_EQ(TTerminalReports::Line(15, PositionCount, 80.0, 200), Bar(30, 0) + "level 15  100.00%  00:01:20 elapsed");
}

TEST(TerminalWidth, ColumnsVariable) {
    struct Case {
        const char* value;
        int columns;
    };
    const Case cases[] = {{"120", 120}, {"1", 1}, {nullptr, 0}, {"", 0}, {"0", 0}, {"-5", 0}, {"80x", 0}, {" 80", 0},
                          {"99999999999999999999", 0}};
    for (const Case& c : cases) EXPECT_EQ(ColumnsFromEnvironment(c.value), c.columns) << (c.value ? c.value : "null");
}
