// Databases known to be wrong: a 0 off the goal corner, the goal not at 0, values that are no
// distance. The local check under query and solve finds them wherever it is asked, the spot check
// finds them without being asked about a position, and stats refuses them.

#include <gtest/gtest.h>

#include <sstream>

#include "CliErrors.h"
#include "CliTestSupport.h"
#include "QueryCommand.h"
#include "SolveCommand.h"
#include "StatsCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// Every position holds `fill`, except the chosen ones.
class TFilledSource final : public TDistanceSource {
public:
    explicit TFilledSource(std::uint8_t fill, TValues values = {}) : fill_(fill), values_(std::move(values)) {}
    std::uint8_t Distance(std::int32_t index) const override {
        const auto at = values_.find(index);
        return at == values_.end() ? fill_ : at->second;
    }

private:
    std::uint8_t fill_;
    TValues values_;
};

// The lower left corner c3..e5, far from the goal.
TBoard LowerLeft() { return BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}); }

// The message of the std::runtime_error that `run` throws, "" when it throws none.
template <typename F>
std::string ErrorOf(F run) {
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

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
        EXPECT_EQ(ValueFault(c.index, c.value), c.fault) << LevelFaultName(ValueFault(c.index, c.value));
    }
}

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
        TFilledSource base;
        TBoard at;
        std::string says;
    };
    const Case cases[] = {
        {"all 0 at the goal", TFilledSource(0), GoalBoard(),
         "position " + std::to_string(goalNeighbour) + " (e6 g6 h6 f7 g7 h7 f8 g8 h8) holds 0, but only the goal"},
        {"all 0 elsewhere", TFilledSource(0), LowerLeft(), "(c3 d3 e3 c4 d4 e4 c5 d5 e5) holds 0, but only the goal"},
        {"all 99 at the goal", TFilledSource(99), GoalBoard(), "the goal corner, position 4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8), holds 99 instead of 0"},
        {"all 99 elsewhere", TFilledSource(99), LowerLeft(), "(c3 d3 e3 c4 d4 e4 c5 d5 e5) is marked as never reached (99)"},
        {"all 255 at the goal", TFilledSource(255), GoalBoard(), "holds 255 instead of 0"},
        {"all 255 elsewhere", TFilledSource(255), LowerLeft(), "holds 255, which is no distance"},
        {"a 0 beside the goal", TFilledSource(0, strayZero), GoalBoard(), "holds 0, but only the goal corner"},
        {"the goal at 3 far from it", TFilledSource(0, goalAtThree), TwoMoveStart(), "the goal corner, position 4145"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_unique<TSuccessorList>();
        const std::string fault = LocalFault(c.at, c.base, *list);
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
        EXPECT_THROW(OptimalLine(c.at, c.base, *list), TBaseDamaged);
    }
    auto list = std::make_unique<TSuccessorList>();
    EXPECT_EQ(LocalFault(TwoMoveStart(), TMapSource(TwoMoveLine()), *list), "");
    EXPECT_EQ(LocalFault(GoalBoard(), TMapSource(TwoMoveLine()), *list), "");
}

// The spot check passes on distances that agree at the goal and at every spot, and finds damage
// that leaves the goal's neighbourhood sound: a hole over the second half of the file, one spot at
// 0, one spot out of line with its successors.
TEST(DamagedBase, SpotCheckFindsDamageAwayFromTheGoal) {
    const TValues sound = SpotCheckValues();
    EXPECT_TRUE(SpotCheck(TFilledSource(7, sound)).Sound()) << SpotCheck(TFilledSource(7, sound)).Fault;
    for (int k = 1; k < SpotCount; ++k) EXPECT_LT(SpotIndex(k - 1), SpotIndex(k));
    EXPECT_LT(SpotIndex(SpotCount - 1), PositionCount);

    TValues firstHalf;
    for (const auto& [index, value] : sound)
        if (index < PositionCount / 2) firstHalf[index] = value;
    auto list = std::make_unique<TSuccessorList>();
    ASSERT_EQ(LocalFault(GoalBoard(), TFilledSource(0, firstHalf), *list), "");
    const TSpotResult hole = SpotCheck(TFilledSource(0, firstHalf));
    EXPECT_NE(hole.Fault.find("distance 0"), std::string::npos) << hole.Fault;
    EXPECT_NE(hole.Index, GoalIndex);

    TValues zeroSpot = sound;
    zeroSpot[SpotIndex(SpotCount - 1)] = 0;
    const TSpotResult zero = SpotCheck(TFilledSource(7, zeroSpot));
    EXPECT_EQ(zero.Index, SpotIndex(SpotCount - 1));
    EXPECT_NE(zero.Fault.find("holds 0, but only the goal"), std::string::npos) << zero.Fault;

    TValues farSpot = sound;
    farSpot[SpotIndex(3)] = 9;
    const TSpotResult far = SpotCheck(TFilledSource(7, farSpot));
    EXPECT_EQ(far.Index, SpotIndex(3));
    EXPECT_NE(far.Fault.find("holds 9, but a move leads to a position at distance 4"), std::string::npos) << far.Fault;

    for (std::uint8_t fill : {0, 99, 255}) {
        const TSpotResult whole = SpotCheck(TFilledSource(fill));
        EXPECT_EQ(whole.Index, GoalIndex) << int(fill);
        EXPECT_NE(whole.Fault, "") << int(fill);
    }
}

// The counts alone refuse a table whose goal is not the only 0, whose goal is not at 0, or that holds
// a value above 31 other than the unreached mark 99.
TEST(DamagedBase, TableFaultJudgesTheCounts) {
    struct Case {
        const char* name;
        std::map<int, std::uint64_t> counts;  // value -> positions
        std::uint8_t goal;
        std::string says;  // "" when sound
    };
    const Case cases[] = {
        {"sound", {{0, 1}, {1, 26}, {2, 395}}, 0, ""},
        {"never reached is no fault", {{0, 1}, {1, 26}, {99, 1000}}, 0, ""},
        {"31 is not above 31", {{0, 1}, {31, 5}}, 0, ""},
        {"goal not at 0", {{0, 1}, {3, 5}}, 3, "the goal corner holds 3 instead of 0"},
        {"no 0 at all", {{5, 10}}, 5, "the goal corner holds 5 instead of 0"},
        {"one stray 0", {{0, 2}, {1, 26}}, 0, "1 position besides the goal corner holds 0"},
        {"all 0", {{0, 94'143'280}}, 0, "94,143,279 positions besides the goal corner hold 0"},
        {"above 31", {{0, 1}, {32, 2}, {200, 1}}, 0, "3 positions hold a value that is no distance (above 31, the lowest 32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THistogram h{};
        for (const auto& [value, count] : c.counts) h[static_cast<std::size_t>(value)] = count;
        const std::string fault = TableFault(h, c.goal);
        if (c.says.empty()) EXPECT_EQ(fault, "");
        else EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
}

// On files of one value query, solve and stats print nothing and fail with the fault and the way
// out, at the goal corner and elsewhere.
TEST(DamagedBase, QuerySolveAndStatsRefuseTablesOfOneValue) {
    TScratchDir dir;
    const std::filesystem::path db = dir / "k.dat";
    for (const std::uint8_t fill : {0, 99, 255}) {
        SCOPED_TRACE(int(fill));
        if (fill == 0) WriteSparseBase(db, {});
        else WriteFilledBase(db, fill);
        for (const char* squares : {"f6g6h6f7g7h7f8g8h8", "c3d3e3c4d4e4c5d5e5"}) {
            SCOPED_TRACE(squares);
            TPositionRequest request;
            request.Db = db;
            request.Squares = {squares};
            std::ostringstream out;
            for (auto run : {&RunQuery, &RunSolve}) {
                const std::string m = ErrorOf([&] { run(request, out); });
                EXPECT_NE(m.find("is damaged: "), std::string::npos) << m;
                EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db " + db.string()), std::string::npos) << m;
            }
            EXPECT_EQ(out.str(), "");
        }
        TStatsArgs stats;
        stats.Db = db;
        stats.Threads = 2;
        std::ostringstream out;
        const std::string m = ErrorOf([&] { RunStats(stats, out); });
        EXPECT_NE(m.find("is damaged: " + std::string(fill == 0 ? "94,143,279 positions besides the goal corner hold 0"
                                                                 : "the goal corner holds " + std::to_string(fill))),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("rebuild it with: kvorlan-cli build --db " + db.string()), std::string::npos) << m;
        EXPECT_EQ(out.str(), "");
    }
}

// A table that the counts let through is shown, and names the file it was read from.
TEST(DamagedBase, StatsShowsATableTheCountsAccept) {
    TScratchDir dir;
    const std::filesystem::path db = dir / "k.dat";
    WriteFilledBase(db, 99, {{GoalIndex, 0}, {0, 1}});
    TStatsArgs stats;
    stats.Db = db;
    stats.Threads = 2;
    std::ostringstream out;
    EXPECT_EQ(RunStats(stats, out), ExitOk);
    EXPECT_EQ(out.str().rfind("database \"" + db.string() + "\": 94,143,280 positions\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("farthest: distance 1, 1 position:\n  0  "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("94,143,278 positions were never reached"), std::string::npos) << out.str();
}
