// kvorlan-cli on the real database: a whole build, then verify, stats, query, solve and review on it, and
// verify again on one copy with faults put in.
//
// The database is built once. Run alone, the program builds it in a scratch folder of its own;
// under CTest, whose pieces of this program run side by side as processes of their own (see
// CMakeLists.txt), the piece with KVORLAN_FULL_DATABASE_FRESH=1 builds it in the folder that
// KVORLAN_FULL_DATABASE_DIR names and the others read it there. Every piece writes its copies and
// its own builds in a scratch folder of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "CliTestSupport.h"
#include "CommandTable.h"
#include "KnownTable.h"
#include "PlainAdvice.h"
#include "Sha256.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Runs kvorlan-cli with `args`.
TRunResult Cli(const std::vector<std::string>& args) { return RunProgram(KVORLAN_CLI_PATH, args); }

// The name the database is built under, and how the program shows it: the line that names the
// saved file must stay one line whatever the path holds, its newline and right-to-left override
// escaped as everywhere else.
const std::string& OddName = FullDatabaseName;
const std::string OddNameShown = "a\\nb\\u202ec.dat";

// The environment variable `name`, "" when it is not set.
std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

// One database built by the program for the whole process, or for all of CTest's pieces (above).
class FullDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        work_ = new TScratchDir;
        const std::string shared = Setting("KVORLAN_FULL_DATABASE_DIR");
        home_ = new std::filesystem::path(shared.empty() ? work_->Path() / "database" : std::filesystem::path(shared));
        if (shared.empty() || Setting("KVORLAN_FULL_DATABASE_FRESH") == "1") {
            Build();
        } else if (!std::filesystem::exists(Db())) {
            // Run without the piece that builds it: a database of this process's own.
            *home_ = work_->Path() / "database";
            Build();
        }
        bytes_ = new std::string(ReadFile(Db()));
    }
    static void TearDownTestSuite() {
        delete listing_;
        delete bytes_;
        delete build_;
        delete home_;
        delete work_;
    }
    void SetUp() override {
        if (build_ != nullptr) {
            ASSERT_EQ(build_->Status, 0) << build_->Err;
        }
        ASSERT_EQ(bytes_->size(), static_cast<std::size_t>(PositionCount)) << "no whole database at " << Db();
    }

    // Builds the database in `home_`, where a save killed outright left its temporary file (the
    // build removes it before it starts), from `home_` by the name alone.
    static void Build() {
        std::filesystem::create_directories(*home_);
        std::filesystem::remove(Db());
        WriteFile(*home_ / ("." + OddName + ".kvorlan-save-q7Zr2x"), 1000, [](std::uint64_t) { return 3; });
        build_ = new TRunResult(RunProgram(KVORLAN_CLI_PATH, {"build", "--db", OddName}, *home_));
        listing_ = new std::vector<std::string>(Listing(*home_));
    }

    static std::filesystem::path Db() { return *home_ / OddName; }
    static std::uint8_t At(std::int32_t index) { return static_cast<std::uint8_t>((*bytes_)[static_cast<std::size_t>(index)]); }

    static TScratchDir* work_;                  // this process's copies and builds
    static std::filesystem::path* home_;        // the database's folder
    static TRunResult* build_;                  // the build, when this process made it
    static std::string* bytes_;
    static std::vector<std::string>* listing_;  // the folder right after the build
};

TScratchDir* FullDatabase::work_ = nullptr;
std::filesystem::path* FullDatabase::home_ = nullptr;
TRunResult* FullDatabase::build_ = nullptr;
std::string* FullDatabase::bytes_ = nullptr;
std::vector<std::string>* FullDatabase::listing_ = nullptr;

// The first position of the farthest level, read from the stats report.
std::int32_t FarthestFromStats(const std::string& stats, int* distance) {
    const std::size_t at = stats.find("farthest: distance ");
    if (at == std::string::npos) return -1;
    std::istringstream s(stats.substr(at + 19));
    s >> *distance;
    const std::size_t line = stats.find("\n  ", at);
    return std::stoi(stats.substr(line + 3));
}

}  // namespace

// The build saves a file of one byte per position, prints the level table on standard output and
// one progress line per level on standard error when that is no terminal. The line that names the
// saved file stays one line whatever the path holds: a newline and a right-to-left override are
// escaped as everywhere else.
TEST_F(FullDatabase, BuildPrintsTheLevelTable) {
    if (build_ == nullptr) GTEST_SKIP() << "the database in " << *home_ << " was built by another process";
    EXPECT_EQ(bytes_->size(), 94'143'280u);
    // Byte for byte the correct table, so that the other cases may read distances from it.
    EXPECT_EQ(Sha256Hex(*bytes_), KnownSignature);
    EXPECT_EQ(build_->Out.rfind("distance     positions\n       0             1\n       1            26\n"
                                "       2           395\n",
                                0),
              0u)
        << build_->Out;
    EXPECT_NE(build_->Out.find("   total    94,143,280\n"), std::string::npos) << build_->Out;
    EXPECT_EQ(build_->Out.find("never reached"), std::string::npos) << build_->Out;
    EXPECT_NE(build_->Err.find("level 1: 27 new,"), std::string::npos) << build_->Err;
    EXPECT_NE(build_->Err.find("level 2: 395 new,"), std::string::npos) << build_->Err;
    const std::size_t saved = build_->Err.rfind("saved ");
    ASSERT_NE(saved, std::string::npos) << build_->Err;
    const std::string line = build_->Err.substr(saved);
    EXPECT_EQ(line.rfind("saved \"" + OddNameShown + "\" (94,143,280 bytes) after ", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(build_->Err.find("\u202E"), std::string::npos) << build_->Err;
    // The planted temporary file is gone, and said to be.
    EXPECT_NE(build_->Err.find("removed 1 temporary file left beside \"" + OddNameShown + "\" by a build that was killed\n"),
              std::string::npos)
        << build_->Err;
    EXPECT_EQ(*listing_, std::vector<std::string>{OddName});
    // One line per level, not one per progress report.
    EXPECT_LT(std::count(build_->Err.begin(), build_->Err.end(), '\n'), 60) << build_->Err;
}

// Ctrl-C or a termination request while the save writes its temporary file: the save stops, the
// temporary file goes, the status is 128 + the signal, and the database is the one there before
// (a copy of the built one, in a folder of this case's own).
TEST_F(FullDatabase, SignalDuringTheSaveKeepsTheDatabase) {
    TScratchDir dir;
    const auto db = dir / "Kvorlan.dat";
    std::filesystem::copy_file(Db(), db);
    const std::vector<std::string> listing = Listing(dir.Path());
    const struct {
        int Sig;
        int Status;
        const char* Name;
    } cases[] = {{SIGINT, 130, "interrupt (SIGINT)"}, {SIGTERM, 143, "termination request (SIGTERM)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto saving = [&] {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(dir.Path(), ec))
                if (IsTemporaryName(e.path().filename().string(), BaseFileName) && e.file_size(ec) > 0 && !ec) return true;
            return false;
        };
        const TRunResult r = RunProgramSignalledWhen(KVORLAN_CLI_PATH, {"build", "--db", db.string()}, {}, saving, c.Sig);
        EXPECT_EQ(r.KilledBy, 0);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_EQ(r.Out, "");
        const std::string last = "kvorlan-cli: build cancelled by " + std::string(c.Name) + ": nothing was written; \"" +
                                 db.string() + "\" is unchanged\n";
        ASSERT_GE(r.Err.size(), last.size()) << r.Err;
        EXPECT_EQ(r.Err.substr(r.Err.size() - last.size()), last) << r.Err;
        EXPECT_EQ(Listing(dir.Path()), listing);
        EXPECT_TRUE(ReadFile(db) == *bytes_) << "the database changed";
    }
}

// The built database passes verify, checksum and all.
TEST_F(FullDatabase, VerifyAcceptsTheBuild) {
    const TRunResult r = Cli({"verify", "--db", Db().string()});
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("sound: "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(", 1 at 0, 0 never reached\n"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find("FAULT"), std::string::npos) << r.Out;
    // The one correct table by its checksum too.
    EXPECT_NE(r.Out.find("\nchecksum 0x57acc305: the one correct distance table\n"), std::string::npos) << r.Out;
}

// Stats count every position once; the farthest position's line from solve has as many moves as
// its distance, each to a successor one level nearer, ending on the goal.
TEST_F(FullDatabase, StatsAndSolveFromTheFarthestPosition) {
    const TRunResult stats = Cli({"stats", "--db", Db().string()});
    ASSERT_EQ(stats.Status, 0) << stats.Err;
    int farthest = -1;
    const std::int32_t start = FarthestFromStats(stats.Out, &farthest);
    ASSERT_GE(start, 0) << stats.Out;
    EXPECT_EQ(At(start), farthest);
    for (std::int32_t i = 0; i < start; ++i) ASSERT_NE(At(i), farthest) << "the first farthest position is " << i;

    const TRunResult solve = Cli({"solve", "--index", std::to_string(start), "--json", "--db", Db().string()});
    ASSERT_EQ(solve.Status, 0) << solve.Err;
    const auto j = nlohmann::json::parse(solve.Out);
    EXPECT_EQ(j["distance"], farthest);
    ASSERT_EQ(j["line"].size(), static_cast<std::size_t>(farthest));
    std::int32_t previous = start;
    int expected = farthest;
    for (const auto& step : j["line"]) {
        const std::int32_t index = step["index"];
        --expected;
        EXPECT_EQ(step["distance"], expected);
        EXPECT_EQ(At(index), expected);
        TBoard p;
        IndexToPos(previous, p);
        const std::vector<std::int32_t> next = SuccessorIndices(p);
        EXPECT_NE(std::find(next.begin(), next.end(), index), next.end()) << "not one move from " << previous;
        previous = index;
    }
    EXPECT_EQ(previous, GoalIndex);

    const TRunResult text = Cli({"solve", "--index", std::to_string(start), "--db", Db().string()});
    EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), farthest);

    // solve's output piped into review: every move best, the total equal to the distance.
    const TRunResult review = RunProgramWithInput(
        KVORLAN_CLI_PATH, {"review", "--index", std::to_string(start), "--json", "--db", Db().string()}, {}, text.Out);
    ASSERT_EQ(review.Status, 0) << review.Err;
    const auto r = nlohmann::json::parse(review.Out);
    EXPECT_EQ(r["made"], farthest);
    EXPECT_EQ(r["optimal"], farthest);
    EXPECT_EQ(r["lost"], 0);
    ASSERT_EQ(r["moves"].size(), j["line"].size());
    for (std::size_t k = 0; k < r["moves"].size(); ++k) {
        EXPECT_EQ(r["moves"][k]["move"], j["line"][k]["move"]);
        EXPECT_EQ(r["moves"][k]["before"], farthest - static_cast<int>(k));
        EXPECT_EQ(r["moves"][k]["after"], At(j["line"][k]["index"]));
        EXPECT_EQ(r["moves"][k]["lost"], 0);
    }
}

// The goal corner is at 0 with every move scoring 2; the lower left corner, hand-checked, at 12;
// every answer carries the distances of the built file, its moves in the exchange sort's order.
TEST_F(FullDatabase, QueryAnswersWithTheFilesDistances) {
    const TRunResult goal = Cli({"query", "f6g6h6f7g7h7f8g8h8", "--json", "--db", Db().string()});
    ASSERT_EQ(goal.Status, 0) << goal.Err;
    const auto g = nlohmann::json::parse(goal.Out);
    EXPECT_EQ(g["distance"], 0);
    ASSERT_EQ(g["moves"].size(), 28u);
    for (const auto& m : g["moves"]) EXPECT_EQ(m["score"], 2);

    const std::int32_t corner = IndexOf({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"});
    const auto distanceAt = [](std::int32_t index) { return int{At(index)}; };
    for (std::int32_t index : {corner, std::int32_t{0}, std::int32_t{47'000'000}, std::int32_t{94'143'279}}) {
        SCOPED_TRACE(index);
        TBoard p;
        IndexToPos(index, p);
        const TPlainAdvice expected = PlainAdvice(p, distanceAt);
        const TRunResult r = Cli({"query", BoardSquares(p, ","), "--json", "--db", Db().string()});
        ASSERT_EQ(r.Status, 0) << r.Err;
        const auto j = nlohmann::json::parse(r.Out);
        EXPECT_EQ(j["index"], index);
        EXPECT_EQ(j["distance"], expected.Distance);
        if (index == corner) {
            EXPECT_EQ(j["distance"], 12);
        }
        ASSERT_EQ(j["moves"].size(), expected.Rows.size());
        for (std::size_t k = 0; k < expected.Rows.size(); ++k) {
            EXPECT_EQ(j["moves"][k]["move"], expected.Rows[k].first);
            EXPECT_EQ(j["moves"][k]["score"], expected.Rows[k].second);
        }
        ASSERT_EQ(j["marks"].size(), expected.Marks.size());
        for (std::size_t k = 0; k < expected.Marks.size(); ++k) {
            EXPECT_EQ(j["marks"][k]["square"], expected.Marks[k].first);
            EXPECT_EQ(j["marks"][k]["best"], expected.Marks[k].second);
        }
    }
}

namespace {

// The fault that verify is to find at `index` of the database `bytes`, judged from the stored
// values of its successors; "" when the position is sound. Moves can be played backwards, so
// neighbours differ by at most one level and every position but the goal has a successor one
// level nearer; a position holding no level is judged by its own value alone.
std::string ExpectedFault(const std::string& bytes, std::int32_t index, TSuccessorList& list) {
    const int v = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(index)]);
    if (index == GoalIndex) {
        if (v != 0) return "goal corner not at 0";
    } else if (v == 0) {
        return "0 outside the goal corner";
    }
    if (v == 99) return "never reached (99)";
    if (v > 30) return "value that is no distance";
    TBoard p;
    IndexToPos(index, p);
    GenMoves(p, list);
    int nearest = 99, farthest = -1;
    for (int k = 0; k < list.Count; ++k) {
        const int s = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(PosToIndex(list[k]))]);
        if (s > 30) continue;
        nearest = std::min(nearest, s);
        farthest = std::max(farthest, s);
    }
    if (nearest < v - 1) return "successor more than one level nearer";
    if (v > 0 && nearest != v - 1) return "no successor one level nearer";
    if (farthest > v + 1) return "successor more than one level farther";
    return "";
}

// The part of a verify report under the heading of fault `name`, up to the next heading.
std::string Section(const std::string& report, const std::string& name) {
    const std::size_t at = report.find("FAULT " + name + ": ");
    if (at == std::string::npos) return "";
    return report.substr(at, report.find("\nFAULT ", at) - at);
}

// One damaged copy of the real table, verified: faults at positions far apart, and what verify is
// to find in it.
struct TDamagedCopy {
    std::string Problem;  // why the copy could not be made as meant, "" when it was
    int Far = 0, Near = 0;  // the sound values at the positions set too far and too near
    std::map<std::string, std::vector<std::int32_t>> Expected;  // fault name -> indices, ascending
    std::size_t Total = 0;  // positions at fault
    TRunResult Verify;      // verify's run on it
};

// The positions of the faults put in.
constexpr std::int32_t TooFar = 0, NeverReached = 20'000'000, Zero = 40'000'000, NoDistance = 60'000'000,
                       TooNear = 80'000'000;

// The damaged copy of `bytes`, written to `path` and verified: a position two levels too far, one
// marked as never reached, a 0 outside the goal corner, a value that is no distance, the goal
// corner at 1 and a position one level too near; none of them a successor of another.
TDamagedCopy MakeDamagedCopy(const std::string& bytes, const std::filesystem::path& path) {
    TDamagedCopy d;
    const auto at = [&](std::int32_t index) { return int{static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(index)])}; };
    d.Far = at(TooFar);
    d.Near = at(TooNear);
    if (d.Far < 1 || d.Near < 2) {
        d.Problem = "the positions chosen lie too near the goal";
        return d;
    }
    const TValues faults = {{TooFar, static_cast<std::uint8_t>(d.Far + 2)}, {NeverReached, 99}, {Zero, 0},
                            {NoDistance, 77}, {GoalIndex, 1}, {TooNear, static_cast<std::uint8_t>(d.Near - 1)}};
    std::string copy = bytes;
    for (const auto& [index, value] : faults) copy[static_cast<std::size_t>(index)] = static_cast<char>(value);

    // Only the damaged positions and their successors can be at fault; the build is sound (above).
    auto list = std::make_unique<TSuccessorList>();
    std::set<std::int32_t> judged;
    for (const auto& [index, value] : faults) {
        judged.insert(index);
        TBoard p;
        IndexToPos(index, p);
        for (std::int32_t next : SuccessorIndices(p)) {
            if (faults.count(next) != 0) {
                d.Problem = std::to_string(next) + " is one move from " + std::to_string(index);
                return d;
            }
            judged.insert(next);
        }
    }
    for (std::int32_t index : judged) {
        const std::string fault = ExpectedFault(copy, index, *list);
        if (fault.empty()) continue;
        d.Expected[fault].push_back(index);
        ++d.Total;
    }
    WriteFile(path, copy.size(), [&](std::uint64_t i) { return static_cast<std::uint8_t>(copy[i]); });
    d.Verify = Cli({"verify", "--db", path.string()});
    return d;
}

}  // namespace

// verify on the damaged copy finds exactly the positions at fault, its own and their neighbours',
// counts each kind, names the lowest five of each, and fails.
TEST_F(FullDatabase, VerifyFindsFaultsPutIntoTheTable) {
    const TDamagedCopy d = MakeDamagedCopy(*bytes_, *work_ / "damaged.dat");
    ASSERT_EQ(d.Problem, "");
    const auto& expected = d.Expected;
    ASSERT_EQ(expected.size(), 7u) << "every kind of fault occurs";
    const std::int32_t tooFar = TooFar, unreached = NeverReached, zero = Zero, noDistance = NoDistance;
    const int far = d.Far;
    const std::size_t total = d.Total;
    const TRunResult& r = d.Verify;
    EXPECT_EQ(r.Status, 1);
    const auto named = [](std::int32_t index) {
        TBoard p;
        IndexToPos(index, p);
        return "position " + std::to_string(index) + " (" + BoardSquares(p) + ")";
    };
    for (const auto& [fault, indices] : expected) {
        SCOPED_TRACE(fault);
        const std::string section = Section(r.Out, fault);
        const std::string count = std::to_string(indices.size()) + (indices.size() == 1 ? " position\n" : " positions\n");
        EXPECT_EQ(section.rfind("FAULT " + fault + ": " + count, 0), 0u) << r.Out;
        for (std::size_t k = 0; k < std::min<std::size_t>(indices.size(), 5); ++k)
            EXPECT_NE(section.find(named(indices[k])), std::string::npos) << r.Out;
        if (indices.size() > 5) {
            EXPECT_NE(section.find("  ... and " + std::to_string(indices.size() - 5) + " more"), std::string::npos) << r.Out;
        }
    }
    std::size_t headings = 0;
    for (std::size_t at = r.Out.find("FAULT "); at != std::string::npos; at = r.Out.find("FAULT ", at + 1)) ++headings;
    EXPECT_EQ(headings, expected.size()) << r.Out;
    // What each damaged position is said to hold.
    EXPECT_NE(r.Out.find("  " + named(tooFar) + " holds " + std::to_string(far + 2) + ", but a move leads to"),
              std::string::npos) << r.Out;
    EXPECT_NE(Section(r.Out, "never reached (99)").find("  " + named(unreached) + " is marked as never reached"),
              std::string::npos) << r.Out;
    EXPECT_NE(Section(r.Out, "0 outside the goal corner").find("  " + named(zero) + " holds 0"), std::string::npos) << r.Out;
    EXPECT_NE(Section(r.Out, "value that is no distance").find("  " + named(noDistance) + " holds 77"), std::string::npos)
        << r.Out;
    EXPECT_NE(Section(r.Out, "goal corner not at 0").find("  the goal corner"), std::string::npos) << r.Out;
    EXPECT_NE(r.Err.find("is damaged: " + std::to_string(total) + " positions are at fault"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("rebuild it with: kvorlan-cli build --db "), std::string::npos) << r.Err;
}

// stats --json on the real table: one object with the puzzle's level counts (1, 26, 395, ... 350
// at distance 15).
TEST_F(FullDatabase, StatsAsJson) {
    const std::vector<std::int64_t>& levels = KnownLevelCounts;
    const TRunResult stats = Cli({"stats", "--json", "--db", Db().string()});
    ASSERT_EQ(stats.Status, 0) << stats.Err;
    EXPECT_EQ(std::count(stats.Out.begin(), stats.Out.end(), '\n'), 1);
    const auto s = nlohmann::json::parse(stats.Out);
    ASSERT_EQ(s["levels"].size(), levels.size()) << stats.Out;
    for (std::size_t d = 0; d < levels.size(); ++d) {
        EXPECT_EQ(s["levels"][d]["distance"], d);
        EXPECT_EQ(s["levels"][d]["positions"], levels[d]) << "distance " << d;
    }
    EXPECT_EQ(s["positions"], 94'143'280);
    EXPECT_EQ(s["unreached"], 0);
    EXPECT_EQ(s["farthest"]["distance"], 15);
    // random's --distance, its help and its completion stop at the farthest distance the table holds.
    EXPECT_EQ(s["farthest"]["distance"], FarthestDistance);
    EXPECT_EQ(s["farthest"]["positions"], 350);
    EXPECT_EQ(s["farthest"]["first"].size(), 10u);
    for (const auto& p : s["farthest"]["first"]) EXPECT_EQ(At(p["index"].get<std::int32_t>()), 15);

}

// random draws positions that the database holds at the asked distance, a different one for
// another seed, the same one for the same seed.
// The JSON of stats and verify on the correct table reads back unchanged in Python's json and
// in jq (where installed): no number in it is beyond what a double holds exactly.
TEST_F(FullDatabase, JsonReadsBackInPythonAndJq) {
    bool readBack = false;
    for (const char* command : {"stats", "verify"}) {
        SCOPED_TRACE(command);
        const TRunResult run = Cli({command, "--json", "--db", Db().string()});
        ASSERT_EQ(run.Status, 0) << run.Err;
        for (const TJsonReader reader : {TJsonReader::Python, TJsonReader::Jq}) {
            const std::optional<std::string> back = JsonReadBack(reader, run.Out);
            if (back) {
                readBack = true;
                EXPECT_EQ(*back, run.Out);
            }
        }
    }
    if (!readBack) GTEST_SKIP() << "neither python3 nor jq is installed (scripts/install-deps.sh installs both)";
}

TEST_F(FullDatabase, RandomDrawsAtTheAskedDistance) {
    for (const int distance : {1, 7, 12, 15}) {
        std::set<std::int32_t> drawn;
        for (const char* seed : {"1", "2", "3"}) {
            SCOPED_TRACE(std::to_string(distance) + " seed " + seed);
            const TRunResult run =
                Cli({"random", "--db", Db().string(), "--distance", std::to_string(distance), "--seed", seed, "--json"});
            ASSERT_EQ(run.Status, 0) << run.Err;
            const auto j = nlohmann::json::parse(run.Out);
            EXPECT_EQ(j["distance"], distance);
            const auto index = j["index"].get<std::int32_t>();
            EXPECT_EQ(At(index), distance);
            drawn.insert(index);
            EXPECT_EQ(Cli({"random", "--db", Db().string(), "--distance", std::to_string(distance), "--seed", seed,
                           "--json"})
                          .Out,
                      run.Out);
        }
        EXPECT_GT(drawn.size(), 1u);
    }
}

// One byte of a copy set to 9 at index 34,271,225, a successor of f3 h3 g4 h5 d6 c7 d7 c8 h8 (its
// move g4h4): the sound file ranks h5h6 first with 10 and g4h4 at 12, the changed byte would
// rank g4h4 first with 10. query, solve and stats refuse the copy naming the 4 KiB block of the
// changed byte, verify names the changed position, and none prints a number.
TEST_F(FullDatabase, OneChangedByteBesideThePositionIsRefused) {
    const std::int32_t changed = 34'271'225;
    const TBoard position = BoardFromSquares({"f3", "h3", "g4", "h5", "d6", "c7", "d7", "c8", "h8"});
    ASSERT_EQ(At(changed), 11);
    ASSERT_EQ(At(PosToIndex(position)), 10);
    const std::vector<std::int32_t> next = SuccessorIndices(position);
    ASSERT_NE(std::find(next.begin(), next.end(), changed), next.end());

    const TRunResult sound = Cli({"query", "f3", "h3", "g4", "h5", "d6", "c7", "d7", "c8", "h8", "--db", Db().string()});
    ASSERT_EQ(sound.Status, 0) << sound.Err;
    EXPECT_NE(sound.Out.find("distance 10\n44 moves, best first (score = moves the game takes when this move is played):\n"
                             "  h5h6 10\n"),
              std::string::npos)
        << sound.Out;
    EXPECT_NE(sound.Out.find("  g4h4 12\n"), std::string::npos) << sound.Out;

    const auto copy = *work_ / "changed.dat";
    std::filesystem::copy_file(Db(), copy, std::filesystem::copy_options::overwrite_existing);
    PatchFile(copy, {{changed, 9}});
    const std::string named = "is damaged: block 8366 (positions 34,267,136..34,271,231) is not the one correct distance table's";
    for (const char* command : {"query", "solve"}) {
        SCOPED_TRACE(command);
        const TRunResult r = Cli({command, "f3", "h3", "g4", "h5", "d6", "c7", "d7", "c8", "h8", "--db", copy.string()});
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(named), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    const TRunResult stats = Cli({"stats", "--db", copy.string()});
    EXPECT_EQ(stats.Status, 1);
    EXPECT_EQ(stats.Out, "");
    EXPECT_NE(stats.Err.find(named), std::string::npos)
        << stats.Err;
    const TRunResult verify = Cli({"verify", "--db", copy.string()});
    EXPECT_EQ(verify.Status, 1);
    EXPECT_NE(verify.Out.find("  position 34271225 (f3 h3 h4 h5 d6 c7 d7 c8 h8) holds 9"), std::string::npos) << verify.Out;
    EXPECT_NE(verify.Out.find("instead of the one correct table's 0x57acc305\n"), std::string::npos) << verify.Out;
    std::filesystem::remove(copy);
}

// 200 copies of the real table, each with one byte changed at random (half of them to a nearby
// level, which only the neighbourhood's moves tell from the truth, half to any other value), each
// asked with query and solve about a position whose neighbourhood holds the byte (the position
// itself, one a move away, or one two moves away) and with stats: every answer is either a refusal
// with status 1 and one line, or exactly the sound file's answer.
TEST_F(FullDatabase, RandomSingleByteChangesAreRefusedOrHarmless) {
    const auto copy = *work_ / "changed.dat";
    std::filesystem::copy_file(Db(), copy, std::filesystem::copy_options::overwrite_existing);
    const TRunResult soundStats = Cli({"stats", "--db", copy.string()});
    ASSERT_EQ(soundStats.Status, 0) << soundStats.Err;

    std::mt19937_64 random(20'261'225);
    const auto below = [&](std::uint64_t n) { return static_cast<std::int64_t>(random() % n); };
    std::map<std::string, int> outcomes;  // "command: refused" / "command: as the sound file"
    for (int run = 0; run < 200; ++run) {
        const auto changed = static_cast<std::int32_t>(below(static_cast<std::uint64_t>(PositionCount)));
        const int old = At(changed);
        int value = old;
        while (value == old || value < 0 || value > 255)
            value = below(2) == 0 ? old + static_cast<int>(below(5)) - 2 : static_cast<int>(below(256));
        // The asked position: the changed one, one of its successors, or one of theirs.
        std::int32_t asked = changed;
        for (std::int64_t hops = below(3); hops > 0; --hops) {
            TBoard p;
            IndexToPos(asked, p);
            const std::vector<std::int32_t> next = SuccessorIndices(p);
            asked = next[static_cast<std::size_t>(below(next.size()))];
        }
        TBoard askedBoard;
        IndexToPos(asked, askedBoard);
        const std::string squares = BoardSquares(askedBoard, ",");
        SCOPED_TRACE(::testing::Message() << "run " << run << ": byte " << changed << " from " << old << " to " << value
                                          << ", asking " << squares);
        std::map<std::string, TRunResult> sound;
        for (const char* command : {"query", "solve"}) sound[command] = Cli({command, squares, "--db", copy.string()});

        PatchFile(copy, {{changed, static_cast<std::uint8_t>(value)}});
        std::map<std::string, TRunResult> damaged;
        for (const char* command : {"query", "solve"}) damaged[command] = Cli({command, squares, "--db", copy.string()});
        damaged["stats"] = Cli({"stats", "--db", copy.string()});
        sound["stats"] = soundStats;
        PatchFile(copy, {{changed, static_cast<std::uint8_t>(old)}});

        for (const auto& [command, r] : damaged) {
            SCOPED_TRACE(command);
            ASSERT_EQ(sound[command].Status, 0) << sound[command].Err;
            if (r.Status == 1) {
                EXPECT_EQ(r.Out, "");
                EXPECT_NE(r.Err.find(" is damaged: "), std::string::npos) << r.Err;
                EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
                ++outcomes[command + ": refused"];
            } else {
                EXPECT_EQ(r.Status, 0) << r.Err;
                EXPECT_EQ(r.Out, sound[command].Out);
                ++outcomes[command + ": as the sound file"];
            }
        }
    }
    std::string summary;
    for (const auto& [what, count] : outcomes) summary += "  " + what + " " + std::to_string(count) + "\n";
    std::cout << "200 single-byte changes:\n" << summary;
    EXPECT_EQ(outcomes["stats: refused"], 200) << summary;
    std::filesystem::remove(copy);
}
