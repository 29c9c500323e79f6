// Every JSON object kvorlan-cli prints reads back unchanged in Python's json and in jq, which holds
// numbers as doubles: no number in it lies beyond 2^53, and the seed, which may, is a string that
// --seed takes back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "NearGoal.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A seed above 2^53 that a double rounds to 2615195168408743000, another seed.
const std::string BigSeed = "2615195168408742897";

TRunResult Cli(const std::vector<std::string>& args) { return RunProgram(KVORLAN_CLI_PATH, args); }

// The JSON of every subcommand that has --json, on the table of the positions nearest the goal
// corner (stats, which takes only the one correct table, is read back on it in FullDatabaseTest).
// Made once for the process, by the first test that asks: verify reads the whole file.
const std::vector<std::pair<std::string, std::string>>& Outputs() {
    static TScratchDir dir;
    static const std::vector<std::pair<std::string, std::string>> outputs = [] {
        const std::string db = (dir / "near.dat").string();
        WriteNearGoalBase(db);
        const std::string start = "e6g6h6e7g7h7f8g8h8";  // the goal with f6 and f7 stepped left
        const std::vector<std::vector<std::string>> runs = {
            {"query", "--db", db, "--json", start},
            {"solve", "--db", db, "--json", start},
            {"review", "--db", db, "--json", start, "e6f6", "e7f7"},
            {"random", "--db", db, "--json", "--distance", "1", "--seed", BigSeed},
            {"random", "--db", db, "--json", "--distance", "2", "--seed", "18446744073709551615"},
            {"random", "--db", db, "--json", "--distance", "3"},
            {"verify", "--db", db, "--json"},
        };
        std::vector<std::pair<std::string, std::string>> made;
        for (const auto& args : runs) {
            const TRunResult r = Cli(args);
            EXPECT_NE(r.Out, "") << args.front() << ": " << r.Err;
            made.emplace_back(args.front() + " " + args.back(), r.Out);
        }
        return made;
    }();
    return outputs;
}

void ExpectReadBack(TJsonReader reader) {
    std::vector<std::string> jsons;
    for (const auto& output : Outputs()) jsons.push_back(output.second);
    const std::optional<std::vector<std::string>> back = JsonReadBack(reader, jsons);
    if (!back) GTEST_SKIP() << (reader == TJsonReader::Jq ? "jq" : "python3")
                            << " is not installed (scripts/install-deps.sh installs it)";
    for (std::size_t k = 0; k < jsons.size(); ++k) EXPECT_EQ((*back)[k], jsons[k]) << Outputs()[k].first;
}

}  // namespace

TEST(JsonNumbers, PythonReadsEveryNumberExactly) { ExpectReadBack(TJsonReader::Python); }

TEST(JsonNumbers, JqReadsEveryNumberExactly) { ExpectReadBack(TJsonReader::Jq); }

// The seed is printed as its decimal digits, and those digits given to --seed draw the same
// position again.
TEST(JsonNumbers, TheSeedIsAStringThatDrawsAgain) {
    TScratchDir dir;
    const std::string db = (dir / "near.dat").string();
    WriteNearGoalBase(db);
    const TRunResult drawn = Cli({"random", "--db", db, "--json", "--distance", "1", "--seed", BigSeed});
    ASSERT_EQ(drawn.Status, 0) << drawn.Err;
    const auto j = nlohmann::json::parse(drawn.Out);
    ASSERT_TRUE(j["seed"].is_string()) << drawn.Out;
    EXPECT_EQ(j["seed"], BigSeed);
    const TRunResult fresh = Cli({"random", "--db", db, "--json", "--distance", "1"});
    ASSERT_EQ(fresh.Status, 0) << fresh.Err;
    const std::string seed = nlohmann::json::parse(fresh.Out)["seed"].get<std::string>();
    EXPECT_EQ(Cli({"random", "--db", db, "--json", "--distance", "1", "--seed", seed}).Out, fresh.Out);
}
