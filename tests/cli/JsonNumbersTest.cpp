// Every JSON object kvorlan-cli prints reads back unchanged in Python's json and in jq, which holds
// numbers as doubles: no number in it lies beyond 2^53, and the seed, which may, is a string that
// --seed takes back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A seed above 2^53 that a double rounds to 2615195168408743000, another seed.
const std::string BigSeed = "2615195168408742897";

TRunResult Cli(const std::vector<std::string>& args) { return RunProgram(KVORLAN_CLI_PATH, args); }

// The JSON every subcommand that has --json prints on the database `db` (TwoMoveLine around the
// goal corner, 2 everywhere else).
std::vector<std::pair<std::string, std::string>> Outputs(const std::string& db) {
    const std::string start = "e6g6h6e7g7h7f8g8h8";  // TwoMoveLine's B, at 2
    const std::vector<std::vector<std::string>> runs = {
        {"query", "--db", db, "--json", start},
        {"solve", "--db", db, "--json", start},
        {"review", "--db", db, "--json", start, "e6f6", "e7f7"},
        {"random", "--db", db, "--json", "--distance", "1", "--seed", BigSeed},
        {"random", "--db", db, "--json", "--distance", "1", "--seed", "18446744073709551615"},
        {"random", "--db", db, "--json", "--distance", "1"},
        {"verify", "--db", db, "--json"},
        {"stats", "--db", db, "--json"},
    };
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const auto& args : runs) {
        const TRunResult r = Cli(args);
        EXPECT_NE(r.Out, "") << args.front() << ": " << r.Err;
        outputs.emplace_back(args.front() + " " + args.back(), r.Out);
    }
    return outputs;
}

// The outputs are made once for the suite: verify and stats read the whole table.
class JsonNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TScratchDir;
        WriteFilledBase(Db(), 2, TwoMoveLine());
        outputs_ = new std::vector<std::pair<std::string, std::string>>(Outputs(Db().string()));
    }
    static void TearDownTestSuite() {
        delete outputs_;
        delete dir_;
    }
    static std::filesystem::path Db() { return *dir_ / "Kvorlan.dat"; }

    static void ExpectReadBack(TJsonReader reader) {
        for (const auto& [run, json] : *outputs_) {
            SCOPED_TRACE(run);
            const std::optional<std::string> back = JsonReadBack(reader, json);
            if (!back) GTEST_SKIP() << (reader == TJsonReader::Jq ? "jq" : "python3")
                                    << " is not installed (scripts/install-deps.sh installs it)";
            EXPECT_EQ(*back, json);
        }
    }

    static TScratchDir* dir_;
    static std::vector<std::pair<std::string, std::string>>* outputs_;
};

TScratchDir* JsonNumbers::dir_ = nullptr;
std::vector<std::pair<std::string, std::string>>* JsonNumbers::outputs_ = nullptr;

}  // namespace

TEST_F(JsonNumbers, PythonReadsEveryNumberExactly) { ExpectReadBack(TJsonReader::Python); }

TEST_F(JsonNumbers, JqReadsEveryNumberExactly) { ExpectReadBack(TJsonReader::Jq); }

// The seed is printed as its decimal digits, and those digits given to --seed draw the same
// position again.
TEST_F(JsonNumbers, TheSeedIsAStringThatDrawsAgain) {
    const std::string db = Db().string();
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
