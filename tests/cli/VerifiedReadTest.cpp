// kvorlan-cli on copies of the real table with damage put in, and on a file changed while it is
// read: every command prints exactly what it prints for the sound file, or refuses. The real table
// is built once (by the CLI's full tests under CTest, else here, in the process), and also holds
// the known block answers to a fresh build.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "CliTestSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The commands that answer from the table, each as it reads one position, a line, a draw or the
// counts; `review` reads the moves of the sound file's solve from standard input.
const std::vector<std::string> Commands = {"query", "solve", "review", "random", "stats"};

// What one run printed.
struct TRun {
    int Status = 0;
    std::string Out;
    std::string Err;
};

class VerifiedRead : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TScratchDir;
        table_ = new TBuf;
        // Under CTest, the table that CliFullDatabase.build has just built with kvorlan-cli (see
        // CMakeLists.txt): a fresh build all the same, made once for both programs. Run alone,
        // a build of this process's own.
        const char* shared = std::getenv("KVORLAN_FULL_DATABASE_DIR");
        std::error_code error;
        const std::filesystem::path built = shared == nullptr ? std::filesystem::path() : std::filesystem::path(shared) / FullDatabaseName;
        if (shared != nullptr && std::filesystem::file_size(built, error) == static_cast<std::uintmax_t>(PositionCount)) {
            std::ifstream in(built, std::ios::binary);
            in.read(reinterpret_cast<char*>(table_->Data()), PositionCount);
            if (!in) throw std::runtime_error("cannot read " + built.string());
        } else {
            TBoard board{};
            TNoReports quiet;
            BuildTable(*table_, board, quiet);
        }
        std::ofstream out(Sound(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(table_->Data()), PositionCount);
        out.close();
        sound_ = new std::map<std::string, TRun>;
        for (const std::string& command : Commands) (*sound_)[command] = Run(command, Sound());
    }
    static void TearDownTestSuite() {
        delete sound_;
        delete table_;
        delete dir_;
    }

    static std::filesystem::path Sound() { return *dir_ / "Kvorlan.dat"; }
    static std::uint8_t At(std::int64_t index) { return (*table_)[index]; }

    // A position at distance 8 with 78 moves, the one the runs ask about.
    static constexpr std::int32_t Asked = 13'271'344;

    // The sound file's solve line for Asked, as review reads it.
    static std::string Line() { return (*sound_)["solve"].Out; }

    // Runs `command` on `db` as the tests here ask it.
    static TRun Run(const std::string& command, const std::filesystem::path& db) {
        std::vector<std::string> args{command, "--db", db.string()};
        if (command == "query" || command == "solve" || command == "review") {
            args.push_back("--index");
            args.push_back(std::to_string(Asked));
        }
        if (command == "random") args.insert(args.end(), {"--distance", "12", "--seed", "25"});
        const TRunResult r = command == "review" ? RunProgramWithInput(KVORLAN_CLI_PATH, args, {}, Line())
                                                 : RunProgram(KVORLAN_CLI_PATH, args);
        return {r.Status, r.Out, r.Err};
    }

    // Fails unless `run` of `command` printed exactly the sound file's text, or refused with one
    // line on standard error, status 1 and nothing on standard output.
    static void ExpectSoundOrRefused(const std::string& command, const TRun& run, bool* refused = nullptr) {
        const TRun& sound = (*sound_)[command];
        if (run.Status == 0) {
            // stats names the file it read.
            std::string out = run.Out;
            if (command == "stats" && out.find('"') != std::string::npos)
                out = sound.Out.substr(0, sound.Out.find('"', 10)) + out.substr(out.find('"', 10));
            EXPECT_EQ(out, sound.Out) << command;
        } else {
            EXPECT_EQ(run.Status, 1) << command << ": " << run.Err;
            EXPECT_EQ(run.Out, "") << command;
            EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << command << ": " << run.Err;
        }
        if (refused != nullptr) *refused = run.Status != 0;
    }

    // The indices of the successors of position `index`.
    static std::vector<std::int32_t> Successors(std::int32_t index) {
        TBoard b;
        IndexToPos(index, b);
        auto list = std::make_unique<TSuccessorList>();
        GenMoves(b, *list);
        std::vector<std::int32_t> next;
        for (int k = 0; k < list->Count; ++k) next.push_back(PosToIndex((*list)[k]));
        return next;
    }

    static TScratchDir* dir_;
    static TBuf* table_;
    static std::map<std::string, TRun>* sound_;
};

TScratchDir* VerifiedRead::dir_ = nullptr;
TBuf* VerifiedRead::table_ = nullptr;
std::map<std::string, TRun>* VerifiedRead::sound_ = nullptr;

}  // namespace

// The built-in answers are those of a fresh build, block by block, and the sound file is the one
// correct table; every command answers from it.
TEST_F(VerifiedRead, TheKnownAnswersAreThoseOfAFreshBuild) {
    EXPECT_EQ(Crc32c(0, table_->Data(), static_cast<std::size_t>(PositionCount)), BaseChecksum);
    const std::vector<std::uint32_t> built = TableBlockChecksums(table_->Data(), 2);
    ASSERT_EQ(built.size(), std::size_t{22985}) << "4 KiB blocks over 94,143,280 bytes";
    for (std::size_t b = 0; b < built.size(); ++b)
        ASSERT_EQ(built[b], BlockChecksums[b]) << "block " << b << ": run scripts/block-checksums.sh";
    for (const std::string& command : Commands) EXPECT_EQ((*sound_)[command].Status, 0) << (*sound_)[command].Err;
    EXPECT_NE((*sound_)["query"].Out.find("distance 8\n"), std::string::npos) << (*sound_)["query"].Out;
}

// Two bytes changed together so that each agrees with its own successors: 44,111,121 from 8 to 9
// and 44,111,151 from 7 to 8. The move c7e3 would score 10 instead of 11; every command refuses
// the file and names the block of the changed bytes.
TEST_F(VerifiedRead, TwoChangedBytesThatAgreeLocallyAreRefused) {
    ASSERT_EQ(At(44'111'121), 8);
    ASSERT_EQ(At(44'111'151), 7);
    const auto copy = *dir_ / "two.dat";
    std::filesystem::copy_file(Sound(), copy, std::filesystem::copy_options::overwrite_existing);
    PatchFile(copy, {{44'111'121, 9}, {44'111'151, 8}});
    for (const std::string& command : Commands) {
        SCOPED_TRACE(command);
        const TRun r = Run(command, copy);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Out.find("c7e3 10"), std::string::npos);
        // Both lie in block 44,111,121 div 4,096 = 10,769.
        EXPECT_NE(r.Err.find("block 10769 (positions 44,109,824..44,113,919) is not the one correct distance table's"),
                  std::string::npos)
            << r.Err;
    }
    std::filesystem::remove(copy);
}

// Seeded bursts of 16 to 256 bytes each moved by one, starting at one of the asked position's
// successors or somewhere beyond: every command prints the sound file's text or refuses, and
// each burst is refused by some command.
TEST_F(VerifiedRead, BurstsOfChangedBytesGiveTheSoundTextOrARefusal) {
    const std::vector<std::int32_t> next = Successors(Asked);
    const auto copy = *dir_ / "burst.dat";
    std::filesystem::copy_file(Sound(), copy, std::filesystem::copy_options::overwrite_existing);
    std::mt19937_64 random(2025);
    for (int burst = 0; burst < 8; ++burst) {
        const auto length = std::uniform_int_distribution<int>(16, 256)(random);
        std::int64_t first = next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(random)];
        // Half of them start past the successor, up to a few blocks on.
        if (burst % 2 == 1) first += std::uniform_int_distribution<std::int64_t>(1, 50'000)(random);
        first = std::min<std::int64_t>(first, PositionCount - length);
        std::map<std::int32_t, std::uint8_t> changed, back;
        for (std::int64_t i = first; i < first + length; ++i) {
            const std::uint8_t v = At(i);
            changed[static_cast<std::int32_t>(i)] = static_cast<std::uint8_t>(v == 0 || random() % 2 ? v + 1 : v - 1);
            back[static_cast<std::int32_t>(i)] = v;
        }
        PatchFile(copy, changed);
        SCOPED_TRACE("burst of " + std::to_string(length) + " at " + std::to_string(first));
        bool anyRefused = false;
        for (const std::string& command : Commands) {
            bool refused = false;
            ExpectSoundOrRefused(command, Run(command, copy), &refused);
            anyRefused = anyRefused || refused;
        }
        // random and stats read the whole file.
        EXPECT_TRUE(anyRefused);
        PatchFile(copy, back);
    }
    std::filesystem::remove(copy);
}

// Every distance raised by one but the goal corner's 0: each position then still agrees with
// most of its successors, and every command refuses the file.
TEST_F(VerifiedRead, ATableRaisedByOneIsRefusedByEveryCommand) {
    const auto copy = *dir_ / "raised.dat";
    {
        std::vector<std::uint8_t> raised(table_->Data(), table_->Data() + PositionCount);
        for (std::int64_t i = 0; i < PositionCount; ++i)
            if (i != GoalIndex) ++raised[static_cast<std::size_t>(i)];
        std::ofstream out(copy, std::ios::binary);
        out.write(reinterpret_cast<const char*>(raised.data()), PositionCount);
    }
    for (const std::string& command : Commands) {
        SCOPED_TRACE(command);
        const TRun r = Run(command, copy);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        // The readers of single positions name the first block they read, the whole-file ones block 0.
        const bool whole = command == "random" || command == "stats";
        EXPECT_NE(r.Err.find(whole ? "is damaged: block 0 (positions 0..4,095) is not the one correct distance table's"
                                   : "is not the one correct distance table's"),
                  std::string::npos)
            << r.Err;
    }
    // The start position, which the raised table would put at 13 (the truth is 12). verify's whole
    // check takes seconds; FullDatabaseTest runs it on damaged copies.
    const TRunResult q = RunProgram(KVORLAN_CLI_PATH, {"query", "c3d3e3c4d4e4c5d5e5", "--db", copy.string()});
    EXPECT_EQ(q.Status, 1);
    EXPECT_EQ(q.Out, "");
    std::filesystem::remove(copy);
}

// A writer toggles one byte of a successor of the asked position between its value and one more,
// as fast as it can, while queries, draws and counts run on the file: each prints the sound text
// or refuses, never a number from the changed byte.
TEST_F(VerifiedRead, AByteToggledDuringTheRunsGivesTheSoundTextOrARefusal) {
    const auto copy = *dir_ / "toggled.dat";
    std::filesystem::copy_file(Sound(), copy, std::filesystem::copy_options::overwrite_existing);
    const std::int32_t target = Successors(Asked).front();
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        const std::uint8_t values[2] = {At(target), static_cast<std::uint8_t>(At(target) + 1)};
        for (int k = 0; !stop; k ^= 1) {
            if (::pwrite(fd, &values[k], 1, target) != 1) break;
            std::this_thread::yield();
        }
        ::pwrite(fd, &values[0], 1, target);
    });
    std::map<std::string, int> refused;
    for (int run = 0; run < 250; ++run) {
        const std::string command = run < 200 ? "query" : run % 2 ? "random" : "stats";
        bool r = false;
        ExpectSoundOrRefused(command, Run(command, copy), &r);
        refused[command] += r;
    }
    stop = true;
    writer.join();
    ::close(fd);
    // Not asserted, since it depends on the timing: how often the changed byte was met.
    std::cout << "refused: " << refused["query"] << " of 200 queries, " << refused["random"] << " of 25 draws, "
              << refused["stats"] << " of 25 counts\n";
    std::filesystem::remove(copy);
}

// A file cut short while random copies it: the draw from the whole copy, or one line saying the
// file changed, however many workers met the end.
TEST_F(VerifiedRead, AFileCutShortDuringRandomGivesOneLine) {
    const auto copy = *dir_ / "cut.dat";
    for (int run = 0; run < 4; ++run) {
        std::filesystem::copy_file(Sound(), copy, std::filesystem::copy_options::overwrite_existing);
        std::thread cutter([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(1500 * (run + 1)));
            std::filesystem::resize_file(copy, PositionCount / 3);
        });
        const TRun r = Run("random", copy);
        cutter.join();
        ExpectSoundOrRefused("random", r);
        if (r.Status != 0) EXPECT_TRUE(r.Err.find("changed while it was read") != std::string::npos ||
                                       r.Err.find("too short") != std::string::npos)
            << r.Err;
    }
    std::filesystem::remove(copy);
}
