// The random subcommand on a database whose values are chosen by hand: the drawn position lies at
// the asked distance, the seed decides it, and wrong requests say why.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "CliApp.h"
#include "CliErrors.h"
#include "CliTestSupport.h"
#include "Output.h"
#include "RandomCommand.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// A scratch database holding the values of TwoMoveLine and 2 everywhere else, so that every
// position at distance 1 agrees with its successors.
class RandomCommand : public ::testing::Test {
protected:
    void SetUp() override { WriteFilledBase(db_, 2, TwoMoveLine()); }

    // The output of `random` at `distance` with `seed` (empty: none), on the scratch database.
    std::string Draw(int distance, const std::string& seed, bool json) {
        TRandomArgs args;
        args.Db = db_;
        args.Distance = distance;
        args.Seed = seed;
        args.Json = json;
        std::ostringstream out;
        EXPECT_EQ(RunRandom(args, out), ExitOk);
        return out.str();
    }

    // Runs the whole command line `args` after "kvorlan-cli"; returns the status, filling out and err.
    int Run(std::vector<std::string> args, std::string& out, std::string& err) {
        args.insert(args.begin(), "kvorlan-cli");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::istringstream in;
        std::ostringstream o, e;
        const int status = RunCli(static_cast<int>(argv.size()), argv.data(), in, o, e, false);
        out = o.str();
        err = e.str();
        return status;
    }

    // The indices that TwoMoveLine puts at `distance`, in increasing order.
    static std::vector<std::int32_t> AtDistance(int distance) {
        std::vector<std::int32_t> indices;
        for (const auto& [index, value] : TwoMoveLine())
            if (value == distance) indices.push_back(index);
        return indices;
    }

    TScratchDir dir_;
    std::filesystem::path db_ = dir_ / "k.dat";
};

// The words of `text`, split at blanks.
std::vector<std::string> SplitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// The JSON object carries the fields of query's object for the drawn position, and the seed.
TEST_F(RandomCommand, JsonNamesAPositionAtTheDistance) {
    const std::string text = Draw(1, "5", true);
    ASSERT_EQ(text.find('\n'), text.size() - 1) << "one line";
    const auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"index", "squares", "distance", "seed"}));
    const std::vector<std::int32_t> ones = AtDistance(1);
    const auto index = j["index"].get<std::int32_t>();
    EXPECT_TRUE(std::binary_search(ones.begin(), ones.end(), index)) << index;
    TBoard position;
    IndexToPos(index, position);
    std::vector<std::string> squares;
    for (const auto& s : j["squares"]) squares.push_back(s.get<std::string>());
    EXPECT_EQ(squares, SplitWords(BoardSquares(position)));
    EXPECT_EQ(j["distance"], 1);
    // The seed as decimal digits, which no JSON reader rounds.
    EXPECT_EQ(j["seed"], "5");
}

// The text names the squares, the index, the distance and the seed; the seed alone decides the
// position: the rank it draws among the positions at the distance, in index order.
TEST_F(RandomCommand, TheSeedDecidesThePosition) {
    const std::vector<std::int32_t> ones = AtDistance(1);
    std::set<std::int32_t> seen;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        TSplitMix64 generator(seed);
        const std::int32_t expected = ones[UniformBelow(generator, ones.size())];
        TBoard position;
        IndexToPos(expected, position);
        const std::string text = Draw(1, std::to_string(seed), false);
        EXPECT_EQ(text, "position " + BoardSquares(position) + "\nindex    " + std::to_string(expected) +
                            "\ndistance 1\nseed     " + std::to_string(seed) + "\n");
        EXPECT_EQ(Draw(1, std::to_string(seed), false), text);
        seen.insert(expected);
    }
    EXPECT_GT(seen.size(), 5u);
    // Without a seed one is chosen and printed, and drawing with it again gives the same position.
    const auto j = nlohmann::ordered_json::parse(Draw(1, "", true));
    EXPECT_EQ(nlohmann::ordered_json::parse(Draw(1, j["seed"].get<std::string>(), true)), j);
}

// Wrong requests: a bad or missing distance or seed is wrong usage (2); a distance the database
// does not hold, a damaged database, or none, fails (1); each says why in one line.
TEST_F(RandomCommand, WrongRequestsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const std::string db = db_.string();
    // Damaged tables that hold no position at the distance asked: all zeros, and the goal corner
    // at 99 among zeros. Neither may read as a sound table without that distance.
    const auto zeros = dir_ / "zeros.dat", nines = dir_ / "nines.dat";
    WriteSparseBase(zeros, {});
    WriteSparseBase(nines, {{GoalIndex, 99}});
    const Case cases[] = {
        {{"random", "--db", db}, ExitUsage, "--distance is required"},
        {{"random", "--db", db, "--distance", "31"}, ExitUsage, "--distance"},
        // The farthest positions of the complete table lie at 15.
        {{"random", "--db", db, "--distance", "16"}, ExitUsage, "16 is out of range: the distance runs from 0 to 15"},
        {{"random", "--db", db, "--distance", "-1"}, ExitUsage, "--distance"},
        {{"random", "--db", db, "--distance", "1", "--seed", "-1"}, ExitUsage, "\"-1\" is not a whole number"},
        {{"random", "--db", db, "--distance", "1", "--seed", "18446744073709551616"}, ExitUsage, "is not a whole number"},
        {{"random", "--db", db, "--distance", "1", "--seed", "12x"}, ExitUsage, "\"12x\" is not a whole number"},
        // Given but empty is no seed, not a request for a random one.
        {{"random", "--db", db, "--distance", "1", "--seed", ""}, ExitUsage, "\"\" is not a whole number"},
        {{"random", "--db", db, "--distance", "9"}, ExitFailure, "no position lies at distance 9"},
        {{"random", "--db", zeros.string(), "--distance", "12"}, ExitFailure,
         "the database \"" + zeros.string() + "\" is damaged: "},
        {{"random", "--db", nines.string(), "--distance", "3"}, ExitFailure,
         "the database \"" + nines.string() + "\" is damaged: the goal corner, position 4145 (f6 g6 h6 f7 g7 h7 f8 g8 h8), "
         "holds 99 instead of 0"},
        {{"random", "--db", (dir_ / "none.dat").string(), "--distance", "1"}, ExitFailure, "kvorlan-cli build"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string out, err;
        EXPECT_EQ(Run(c.args, out, err), c.status);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    std::string out, err;
    EXPECT_EQ(Run({"random", "--db", db, "--distance", "1", "--seed", "18446744073709551615"}, out, err), ExitOk) << err;
    EXPECT_NE(out.find("seed     18446744073709551615\n"), std::string::npos) << out;
}
