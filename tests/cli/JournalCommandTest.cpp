// kvorlan-cli journal on the near-goal table: a line recorded and listed with its figures, its
// mistake drilled as an exercise, the journal exported and imported into another, bad imports
// refused with status 2 and the journal unchanged, and a damaged journal refused and kept.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CliApp.h"
#include "NearGoal.h"
#include "puzzle/PositionText.h"
#include "TestSupport.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The goal corner with f6 on e6 and f7 on e7, two moves from it: e6f6 then e7f7.
const std::string B = "e6g6h6e7g7h7f8g8h8";

// Status starts at -1, which none of the checks below expect, so a result that was not filled in
// cannot pass for a finished run.
struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// Reads through stream buffer iterators, which skip no whitespace, so two results compare byte for
// byte. A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests share one table, while each gets its own fixture object and so its own home folder: no
// test sees another's games.
class JournalCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = new TScratchDir;
        WriteNearGoalBase(*base_ / "near.dat");
    }
    static void TearDownTestSuite() { delete base_; }

    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer that getenv returned.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        UseHome(home_);
    }
    // A variable that was unset is removed again rather than set to an empty string; saved_ tells
    // the two apart.
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    // RunCli runs inside this process, so changing the environment here decides which journal the
    // next Run opens.
    static void UseHome(const TScratchDir& home) { ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1); }
    // Stays under home_ even after UseHome has switched to another folder.
    std::filesystem::path JournalFile() const { return home_ / "kvorlan/journal.sqlite"; }

    // Runs "kvorlan-cli journal `args` --db near.dat".
    static TRun Run(std::vector<std::string> args, const std::string& input = "") {
        // Both inserts come before argv is filled: growing the vector can move its strings and
        // leave pointers from c_str() dangling.
        args.insert(args.begin(), {"kvorlan-cli", "journal"});
        args.insert(args.end(), {"--db", (*base_ / "near.dat").string()});
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::istringstream in(input);
        std::ostringstream out, err;
        TRun r;
        r.Status = RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
        r.Out = out.str();
        r.Err = err.str();
        return r;
    }

    // Goes through the command like a user would. If the run prints nothing, parse throws, which
    // fails the test.
    static nlohmann::json List() {
        const TRun r = Run({"--json"});
        EXPECT_EQ(r.Status, 0) << r.Err;
        return nlohmann::json::parse(r.Out);
    }

    static std::string LosingMove(const std::string& squares) {
        return NearGoalLosingMove(ParsePositionText(squares).Board);
    }

    // Static because SetUpTestSuite fills it before any fixture object exists.
    static TScratchDir* base_;
    TScratchDir home_;
    std::optional<std::string> saved_;
};

TScratchDir* JournalCommand::base_ = nullptr;

TEST_F(JournalCommand, ARecordedLineIsListedWithItsFiguresAndItsMistakeIsDrilled) {
    const std::string lose = LosingMove(B);
    // An empty move would still be passed on as an argument, so the test stops here instead.
    ASSERT_FALSE(lose.empty());
    // A game of one losing move, then a perfect one.
    TRun r = Run({"--record", B, lose});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("not solved"), std::string::npos) << r.Out;
    r = Run({"--record", B, "e6f6", "e7f7"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("your best: 2 of 2, 0 lost, solved perfectly"), std::string::npos) << r.Out;

    nlohmann::json j = List();
    ASSERT_EQ(j["games"].size(), 2u);
    EXPECT_EQ(j["games"][0]["moves"], nlohmann::json({lose}));
    EXPECT_EQ(j["games"][0]["made"], 1);
    EXPECT_EQ(j["games"][0]["optimal"], 2);
    // Only a lower bound, since the exact loss depends on which losing move the helper picks.
    EXPECT_GE(j["games"][0]["lost"].get<int>(), 1);
    EXPECT_EQ(j["games"][0]["solved"], false);
    // Two plain strings become a JSON array here; only a list of pairs would become an object.
    EXPECT_EQ(j["games"][1]["moves"], nlohmann::json({"e6f6", "e7f7"}));
    EXPECT_EQ(j["games"][1]["lost"], 0);
    EXPECT_EQ(j["games"][1]["hints"], 0);
    EXPECT_EQ(j["games"][1]["shown"], 0);
    EXPECT_TRUE(j["games"][1]["started"].is_number_integer());
    // One exercise from two games: the perfect game adds none.
    ASSERT_EQ(j["due"].size(), 1u);
    // The same nine squares as B, printed with blanks between them.
    EXPECT_EQ(j["due"][0]["position"], "e6 g6 h6 e7 g7 h7 f8 g8 h8");
    EXPECT_EQ(j["due"][0]["box"], 1);

    // A wrong answer keeps it in box 1 and shows the best move; not due again today.
    r = Run({"--answer", lose});
    // A wrong answer is still a successful run, with status 0; answering when nothing is due gives
    // status 1.
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("is wrong"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("a best move: e6f6"), std::string::npos) << r.Out;
    EXPECT_EQ(List()["due"].size(), 0u);
    // This is the best move, so the failure can only come from there being nothing to answer.
    r = Run({"--answer", "e6f6"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("no exercise is due"), std::string::npos) << r.Err;

    r = Run({});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("made 2 of 2, lost 0, hints 0, shown 0, taken back 0, solved perfectly"), std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("exercises due: 0"), std::string::npos) << r.Out;
}

TEST_F(JournalCommand, AnExportImportedElsewhereMergesWithoutDuplicates) {
    ASSERT_EQ(Run({"--record", B, "e6f6", "e7f7"}).Status, 0);
    ASSERT_EQ(Run({"--record", B, LosingMove(B)}).Status, 0);
    const std::filesystem::path file = home_ / "out.json";
    TRun r = Run({"--export", file.string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const std::string exported = Bytes(file);
    // "-" sends the export to standard output, which must match the file byte for byte.
    r = Run({"--export", "-"});
    EXPECT_EQ(r.Out, exported);

    TScratchDir other;
    // From here on Run works on an empty journal, while the exported file stays in home_.
    UseHome(other);
    r = Run({"--import", file.string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "imported 2 games (0 already in the journal), 0 exercise answers\n");
    r = Run({"--import", file.string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "imported 0 games (2 already in the journal), 0 exercise answers\n");
    // Equal bytes show that the import kept the games' contents and order, and that the second
    // import added nothing.
    EXPECT_EQ(Run({"--export", "-"}).Out, exported);
}

TEST_F(JournalCommand, BadImportsAreRefusedWithOneLineAndTheJournalUnchanged) {
    // One recorded game makes the journal non-empty, so a lost or added game would show in the
    // comparison.
    ASSERT_EQ(Run({"--record", B, "e6f6"}).Status, 0);
    const std::string before = Run({"--export", "-"}).Out;
    struct TCase {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Make;
        std::string Says;
    };
    const std::vector<TCase> cases = {
        {"not JSON", [](const std::filesystem::path& p) { std::ofstream(p) << "hello"; }, "is not JSON"},
        {"a wrong version",
         [](const std::filesystem::path& p) { std::ofstream(p) << R"({"format":"kvorlan-journal","version":9})"; },
         "version 9"},
        {"an illegal move",
         [](const std::filesystem::path& p) {
             // The first move is legal and no square named c3 is in the position, so the second is
             // the one refused; counting from 0, that is events/1.
             std::ofstream(p) << R"({"format":"kvorlan-journal","version":1,"games":[)"
                              << R"({"start":"e6g6h6e7g7h7f8g8h8","origin":"practice","started":5,"ended":null,)"
                              << R"("events":[{"kind":"move","move":"e6f6","at":6},{"kind":"move","move":"c3c4","at":7}]}],)"
                              << R"("exercises":[]})";
         },
         "/games/0/events/1/move is not legal"},
        {"a 1 GB file",
         [](const std::filesystem::path& p) {
             // resize_file needs an existing file, so one byte is written first. 1 << 30 bytes is
             // 1024 MiB, 16 times the limit.
             std::ofstream(p) << "{";
             std::filesystem::resize_file(p, 1ULL << 30);  // sparse: no disk space taken
         },
         "larger than 64 MiB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::filesystem::path file = home_ / "bad.json";
        // In the first case there is nothing to remove, which is not an error.
        std::filesystem::remove(file);
        c.Make(file);
        const TRun r = Run({"--import", file.string()});
        EXPECT_EQ(r.Status, 2);
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        // Counting newlines checks that the message is exactly one line.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(Run({"--export", "-"}).Out, before);
    }
}

TEST_F(JournalCommand, ADamagedJournalIsRefusedAndKept) {
    // No command has run yet in this home, so the folder has to be made by hand.
    std::filesystem::create_directories(JournalFile().parent_path());
    std::ofstream(JournalFile()) << std::string(3000, '#');
    const std::string bytes = Bytes(JournalFile());
    // Listing, recording and exporting: reading and writing must both refuse the file.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--record", B, "e6f6"}, {"--export", "-"}}) {
        const TRun r = Run(args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_NE(r.Err.find("is damaged; it is left as it is"), std::string::npos) << r.Err;
    }
    EXPECT_EQ(Bytes(JournalFile()), bytes);
    // Status 2 rather than 1, although the journal is still damaged: the pair of options is
    // refused as wrong usage.
    EXPECT_EQ(Run({"--export", "a", "--import", "b"}).Status, 2);
}

}  // namespace
