// kvorlan-cli run as a program: exit statuses and messages for wrong usage and bad databases,
// --help and --version, answers on a chosen database, and a build stopped by a signal.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChildProcess.h"
#include "CliTestSupport.h"
#include "Database.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Runs kvorlan-cli with `args` in `dir`.
TRunResult Cli(const std::vector<std::string>& args, const std::filesystem::path& dir = {}) {
    return RunProgram(KVORLAN_CLI_PATH, args, dir);
}

}  // namespace

// Wrong usage: exit status 2, one line on standard error saying what is wrong, nothing on
// standard output.
TEST(Program, WrongUsageExitsWithTwoAndOneLine) {
    TScratchDir dir;
    WriteSparseBase(dir / "Kvorlan.dat", TwoMoveNeighbourhood());
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{}, "no subcommand given: use one of build, query, solve, review, random, verify, stats"},
        {{"frobnicate"}, "unknown subcommand \"frobnicate\": use one of build,"},
        {{"--bogus"}, "unknown option \"--bogus\": name a subcommand first"},
        {{"query"}, "no position given"},
        {{"query", "c3d3"}, "a position has nine pieces, but 2 squares are given (c3 d3)"},
        {{"query", "c3d3e3c4d4e4c5d5x5"}, "\"x5\" in \"c3d3e3c4d4e4c5d5x5\" is not a square"},
        {{"solve", "c3,d3,e3,c4,d4,e4,c5,d5,d5"}, "square d5 is given twice"},
        {{"query", "--index", "94143280"}, "--index: 94143280 is out of range: the index runs from 0 to 94143279; try 'kvorlan-cli query --help'"},
        {{"query", "--index", "-1"}, "--index"},
        {{"query", "--index", "seven"}, "--index"},
        {{"query", "--index", "4145", "f6g6h6f7g7h7f8g8h8"}, "give either the squares or --index N, not both"},
        {{"query", "--db"}, "--db"},
        {{"build", "--threads", "0"}, "--threads"},
        {{"build", "--threads", "many"}, "--threads"},
        {{"verify", "--bogus"}, "--bogus"},
        {{"stats", "extra"}, "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err.rfind("kvorlan-cli: ", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Kvorlan.dat"});
}

// Missing, short, long or misplaced databases and unwritable paths: exit status 1 and a line that
// says what is wrong and which command helps; nothing is written.
TEST(Program, BadDatabasesAndPathsExitWithOne) {
    TScratchDir dir;
    WriteSparseBase(dir / "short.dat", {}, 1'000);
    WriteSparseBase(dir / "long.dat", {}, 94'143'281);
    std::filesystem::create_directory(dir / "sub");
    const std::string q = "f6g6h6f7g7h7f8g8h8";
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        // Neither in the working directory nor in the data folder: both places are named.
        {{"query", q}, {"no database: neither \"Kvorlan.dat\" in the working directory nor \"" + cli::UserDatabasePath().string() +
                            "\" exists",
                        "build it first with: kvorlan-cli build (for this folder) or kvorlan-cli build --db " +
                            cli::UserDatabasePath().string() + " (for any folder)\n"}},
        {{"query", q, "--db", "Kvorlan.dat"}, {"cannot open database \"Kvorlan.dat\": No such file or directory",
                                               "build it first with: kvorlan-cli build\n"}},
        {{"solve", q, "--db", "short.dat"}, {"\"short.dat\" is too short", "rebuild it with: kvorlan-cli build --db short.dat"}},
        {{"query", q, "--db", "long.dat"}, {"\"long.dat\" is too long", "(1 byte too many)"}},
        {{"stats", "--db", "short.dat"}, {"is too short"}},
        {{"verify", "--db", "long.dat"}, {"is too long", "rebuild it with"}},
        {{"verify"}, {"no database", "build it first with: kvorlan-cli build"}},
        {{"query", q, "--db", "sub"}, {"\"sub\" is a directory", "--db PATH"}},
        {{"build", "--db", "nowhere/k.dat"}, {"the directory \"nowhere\" does not exist"}},
        {{"build", "--db", "sub"}, {"\"sub\" is a directory", "--db sub/Kvorlan.dat"}},
        // An empty path names nothing, not the working directory.
        {{"query", q, "--db", ""}, {"the database path is empty; give the database file with --db PATH"}},
        {{"build", "--db", ""}, {"the database path is empty; name the file with --db PATH"}},
        // A link of /proc to an open descriptor has no folder to save in.
        {{"build", "--db", "/dev/stdin"},
         {"kvorlan-cli: \"/dev/stdin\" is a link of /proc to something this process holds open, which a build does "
          "not replace; give the file's own path\n"}},
        // A directory no file can be created in, even by root: refused before any build output.
        {{"build", "--db", "/proc/k.dat"}, {"cannot create \"/proc/k.dat\"", "choose another --db PATH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err.rfind("kvorlan-cli: ", 0), 0u) << r.Err;
        for (const std::string& s : c.says) EXPECT_NE(r.Err.find(s), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"long.dat", "short.dat", "sub"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "sub"));
}

// A FIFO or a device named as the database is refused at once by every subcommand, naming what
// it is, and never replaced by a build; a second build to a file that one is writing is refused.
// Each run is limited to ten seconds, so that a hang fails instead of blocking the suite.
TEST(Program, NonFilesAndBusyTargetsAreRefusedAtOnce) {
    TScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "Kvorlan.dat").c_str(), 0600), 0);
    // A device node of /dev/null's numbers where root may make one, else a link to /dev/null.
    if (::mknod((dir / "null").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        std::filesystem::create_symlink("/dev/null", dir / "null");
    const TSaveTarget busy(dir / "busy.dat");
    const std::string q = "f6g6h6f7g7h7f8g8h8";
    const std::string fifo = "\"fifo\" is a FIFO (named pipe), not a database file";
    const std::string give = "; give the database file with --db PATH";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"query", q, "--db", "fifo"}, fifo + give},
        {{"solve", q, "--db", "fifo"}, fifo + give},
        {{"stats", "--db", "fifo"}, fifo + give},
        {{"verify", "--db", "fifo"}, fifo + give},
        {{"query", q}, "\"Kvorlan.dat\" is a FIFO (named pipe), not a database file" + give},
        {{"query", q, "--db", "null"}, "\"null\" is a character device, not a database file" + give},
        {{"build", "--db", "fifo"}, fifo + "; choose another --db PATH"},
        {{"build"}, "\"Kvorlan.dat\" is a FIFO (named pipe), not a database file; choose another --db PATH"},
        {{"build", "--db", "null"}, "\"null\" is a character device, not a database file; choose another --db PATH"},
        {{"build", "--db", "busy.dat"}, "another build is writing \"busy.dat\"; wait until it has finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = {"10", KVORLAN_CLI_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRunResult r = RunProgram("/usr/bin/timeout", args, dir.Path());
        EXPECT_EQ(r.Status, 1) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, "kvorlan-cli: " + c.says + "\n");
    }
    EXPECT_EQ(std::filesystem::status(dir / "fifo").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(dir / "Kvorlan.dat").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status(dir / "null").type(), std::filesystem::file_type::character);
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".busy.dat.lock", "Kvorlan.dat", "fifo", "null"}));
}

// Files of other users in shared folders are named before any build, with their owner and what to
// do, and none of them is touched: a link planted in a sticky folder that everyone may write (the
// file it leads to keeps its bytes), another user's lock file, and another user's database in a
// sticky folder. Run as the user nobody, a link into a folder that user may not enter says so.
// Giving files to other users needs root.
TEST(Program, OtherUsersFilesAreNamedBeforeTheBuild) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to other users";
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const auto folder = [&](const char* name) {
        std::filesystem::create_directory(dir / name);
        EXPECT_EQ(::chmod((dir / name).c_str(), 01777), 0);
        EXPECT_EQ(::chown((dir / name).c_str(), 65533, 65533), 0);
        return dir / name;
    };
    std::ofstream(dir / "notes.txt") << "my notes";
    const std::filesystem::path shared = folder("shared");
    std::filesystem::create_symlink(dir / "notes.txt", shared / BaseFileName);
    ASSERT_EQ(::lchown((shared / BaseFileName).c_str(), 65534, 65534), 0);
    const std::filesystem::path locked = folder("locked");
    std::ofstream(locked / ".Kvorlan.dat.lock") << "their lock";
    ASSERT_EQ(::chown((locked / ".Kvorlan.dat.lock").c_str(), 65534, 65534), 0);
    const std::filesystem::path theirs = folder("theirs");
    std::ofstream(theirs / BaseFileName) << "their database";
    ASSERT_EQ(::chown((theirs / BaseFileName).c_str(), 65534, 65534), 0);
    std::filesystem::create_directory(dir / "closed");
    ASSERT_EQ(::chmod((dir / "closed").c_str(), 0700), 0);
    std::filesystem::create_symlink(dir / "closed" / BaseFileName, dir / "link.dat");

    const std::string ask = "; ask its owner to remove it, or choose another --db PATH";
    const std::string planted = "the symbolic link \"" + (shared / BaseFileName).string() +
                                "\" belongs to another user, nobody (uid 65534), in the shared folder \"" +
                                shared.string() + "\": it is not followed";
    struct Case {
        std::vector<std::string> Args;
        std::filesystem::path In;
        bool AsNobody;
        std::string Says;
    };
    const Case cases[] = {
        {{"build", "--db", (shared / BaseFileName).string()}, dir, false, planted + "; choose another --db PATH"},
        {{"build"}, shared, false, planted + "; choose another --db PATH"},
        {{"query", "f6g6h6f7g7h7f8g8h8"}, shared, false, planted + "; give the database file with --db PATH"},
        {{"build", "--db", (locked / BaseFileName).string()}, dir, false,
         "the lock file \"" + (locked / ".Kvorlan.dat.lock").string() + "\" of \"" + (locked / BaseFileName).string() +
             "\" belongs to another user, nobody (uid 65534): a build of theirs holds it or left it behind" + ask},
        {{"build", "--db", (theirs / BaseFileName).string()}, dir, false,
         "\"" + (theirs / BaseFileName).string() + "\" belongs to another user, nobody (uid 65534), in the sticky folder \"" +
             theirs.string() + "\", where only its owner may replace it" + ask},
        {{"build", "--db", "link.dat"}, dir, true,
         "cannot enter the folder \"" + (dir / "closed").string() + "\" on the way to \"link.dat\": " +
             std::strerror(EACCES) + "; choose another --db PATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        std::vector<std::string> args = {"60"};
        if (c.AsNobody) args.insert(args.end(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        args.push_back(KVORLAN_CLI_PATH);
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const TRunResult r = RunProgram("/usr/bin/timeout", args, c.In);
        EXPECT_EQ(r.Status, 1) << r.Err;
        EXPECT_TRUE(r.Err == "kvorlan-cli: " + c.Says + "\n") << r.Err;
    }
    EXPECT_TRUE(ReadFile(dir / "notes.txt") == "my notes") << "the file behind the planted link was overwritten";
    EXPECT_TRUE(ReadFile(theirs / BaseFileName) == "their database") << "their database was replaced";
    EXPECT_EQ(ReadFile(locked / ".Kvorlan.dat.lock"), "their lock");
    EXPECT_EQ(Listing(shared), std::vector<std::string>{BaseFileName});
    EXPECT_EQ(Listing(locked), std::vector<std::string>{".Kvorlan.dat.lock"});
    EXPECT_EQ(Listing(theirs), std::vector<std::string>{BaseFileName});
}

// --help lists the subcommands and exits 0; each subcommand has its own help; --version prints the
// version. Every help says its flags in the tool's own words, none in the parser's.
TEST(Program, HelpAndVersion) {
    const TRunResult help = Cli({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Err, "");
    for (const char* s : {"build", "query", "solve", "random", "verify", "stats", "--version", "Exit status",
                          "show the version and exit", "query, solve, review, random, verify, stats and journal read", "journal"})
        EXPECT_NE(help.Out.find(s), std::string::npos) << s;
    EXPECT_EQ(help.Out.find("Display program version"), std::string::npos) << help.Out;
    struct Case {
        const char* command;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"build", {"--db", "--threads"}},
        {"query", {"--index", "--json", "--db", "SQUARES"}},
        {"solve", {"--index", "--json", "--db"}},
        {"random", {"--distance N", "--seed S", "--json", "--db"}},
        {"verify", {"--db", "--threads"}},
        {"stats", {"--db"}},
    };
    for (const Case& c : cases) {
        const TRunResult r = Cli({c.command, "--help"});
        EXPECT_EQ(r.Status, 0) << c.command;
        for (const std::string& s : c.says) EXPECT_NE(r.Out.find(s), std::string::npos) << c.command << ": " << s;
        EXPECT_NE(r.Out.find("-h, --help"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find("show this help and exit"), std::string::npos) << r.Out;
        EXPECT_EQ(r.Out.find("Print this help"), std::string::npos) << r.Out;
        EXPECT_EQ(r.Out.find(":N"), std::string::npos) << r.Out;
    }
    const TRunResult version = Cli({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, std::string("kvorlan-cli ") + KVORLAN_VERSION + "\n");
}

// The help is wrapped to the terminal's width, which a pipe leaves to COLUMNS: no line of two or
// more words is wider, and a wide terminal gets lines wider than the classic 80 columns.
TEST(Program, HelpFollowsTheTerminalWidth) {
    for (const char* columns : {"50", "200"}) {
        SCOPED_TRACE(columns);
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--help"}, {"random", "--help"}}) {
            std::vector<std::string> command = {std::string("COLUMNS=") + columns, KVORLAN_CLI_PATH};
            command.insert(command.end(), args.begin(), args.end());
            const TRunResult r = RunProgram("/usr/bin/env", command);
            ASSERT_EQ(r.Status, 0) << r.Err;
            std::size_t longest = 0;
            std::istringstream lines(r.Out);
            for (std::string line; std::getline(lines, line);) {
                longest = std::max(longest, line.size());
                if (line.find(' ', line.find_first_not_of(' ')) != std::string::npos) {
                    EXPECT_LE(line.size(), std::stoul(columns)) << line;
                }
            }
            if (std::string(columns) == "200") {
                EXPECT_GT(longest, 80u) << r.Out;
            }
        }
    }
}

// Without --db the reading subcommands take Kvorlan.dat in the working directory when there is
// one, else the one in the user's data folder, and say which file they read; build still writes
// the working directory's; the help names both places.
TEST(Program, WithoutDbReadsTheWorkingDirectoryThenTheDataFolder) {
    TScratchDir dir;
    const std::filesystem::path data = cli::UserDatabasePath();
    ASSERT_EQ(data, std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "kvorlan" / "Kvorlan.dat");
    std::filesystem::create_directories(data.parent_path());
    WriteSparseBase(data, TwoMoveNeighbourhood());
    const TRunResult fromData = Cli({"solve", "e6g6h6e7g7h7f8g8h8"}, dir.Path());
    EXPECT_EQ(fromData.Status, 0) << fromData.Err;
    EXPECT_EQ(fromData.Out, "e6f6 1\ne7f7 0\n");
    // Its stray zeros make stats refuse it, naming the file it read.
    const TRunResult stats = Cli({"stats"}, dir.Path());
    EXPECT_EQ(stats.Status, 1);
    EXPECT_NE(stats.Err.find("the database \"" + data.string() + "\" is damaged"), std::string::npos) << stats.Err;

    WriteSparseBase(dir / "Kvorlan.dat", {}, 1'000);
    const TRunResult here = Cli({"solve", "e6g6h6e7g7h7f8g8h8"}, dir.Path());
    EXPECT_EQ(here.Status, 1);
    EXPECT_NE(here.Err.find("the database \"Kvorlan.dat\" is too short"), std::string::npos) << here.Err;
    std::filesystem::remove(data);

    const TRunResult help = Cli({"query", "--help"});
    for (const char* place : {"./Kvorlan.dat", "$XDG_DATA_HOME/kvorlan/Kvorlan.dat", "~/.local/share/kvorlan/Kvorlan.dat"})
        EXPECT_NE(help.Out.find(place), std::string::npos) << place << "\n" << help.Out;
    const TRunResult top = Cli({"--help"});
    EXPECT_NE(top.Out.find("the user's data folder"), std::string::npos) << top.Out;
}

// On an account that has never had a data folder (a fresh HOME, no XDG_DATA_HOME) the message
// about a missing database names commands that work as printed: the one for any folder creates
// the data folder, private to the user, and builds into it (stopped here by Ctrl-C once the build
// runs, which writes nothing).
TEST(Program, TheMissingDatabaseHintWorksAsPrintedOnANewAccount) {
    TScratchDir home, work;
    const auto withEnv = [&](const std::vector<std::string>& args) {
        std::vector<std::string> all = {"-u", "XDG_DATA_HOME", "HOME=" + home.Path().string(), KVORLAN_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    };
    const TRunResult query = RunProgram("/usr/bin/env", withEnv({"query", "f6g6h6f7g7h7f8g8h8"}), work.Path());
    EXPECT_EQ(query.Status, 1);
    const std::size_t from = query.Err.find(" or kvorlan-cli build");
    const std::size_t to = query.Err.find(" (for any folder)");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << query.Err;
    std::vector<std::string> words;
    std::istringstream printed(query.Err.substr(from + 4, to - from - 4));
    for (std::string word; printed >> word;) words.push_back(word);
    const std::filesystem::path dataDir = home.Path() / ".local" / "share" / "kvorlan";
    ASSERT_EQ(words, (std::vector<std::string>{"kvorlan-cli", "build", "--db", (dataDir / "Kvorlan.dat").string()}));
    ASSERT_FALSE(std::filesystem::exists(home.Path() / ".local"));

    const TRunResult build = RunProgramSignalled("/usr/bin/env", withEnv({words.begin() + 1, words.end()}), work.Path(),
                                                 "building the distance table", SIGINT);
    EXPECT_EQ(build.Status, 130) << build.Err;
    EXPECT_NE(build.Err.find("build cancelled by interrupt (SIGINT): nothing was written"), std::string::npos)
        << build.Err;
    struct stat st {};
    ASSERT_EQ(::stat(dataDir.c_str(), &st), 0) << "the data folder was not created";
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

// The program answers on standard output and exits 0; a damaged neighbourhood is exit status 1.
TEST(Program, AnswersOnAChosenDatabase) {
    TScratchDir dir;
    WriteSparseBase(dir / "Kvorlan.dat", TwoMoveNeighbourhood());
    const TRunResult solve = Cli({"solve", "e6", "g6", "h6", "e7", "g7", "h7", "f8", "g8", "h8"}, dir.Path());
    EXPECT_EQ(solve.Status, 0) << solve.Err;
    EXPECT_EQ(solve.Out, "e6f6 1\ne7f7 0\n");
    EXPECT_EQ(solve.Err, "");
    const TRunResult query = Cli({"query", "--index", std::to_string(PosToIndex(TwoMoveStart())), "--json"}, dir.Path());
    EXPECT_EQ(query.Status, 0) << query.Err;
    const auto j = nlohmann::json::parse(query.Out);
    EXPECT_EQ(j["distance"], 2);
    EXPECT_EQ(j["moves"][0]["move"], "e6f6");

    // solve piped into review: every move best, as many as the start's distance.
    const TRunResult review = RunProgramWithInput(KVORLAN_CLI_PATH, {"review", "e6g6h6e7g7h7f8g8h8"}, dir.Path(), solve.Out);
    EXPECT_EQ(review.Status, 0) << review.Err;
    EXPECT_EQ(review.Out,
              "start    e6 g6 h6 e7 g7 h7 f8 g8 h8, distance 2\n1. e6f6   2 ->  1  best\n2. e7f7   1 ->  0  best\n"
              "made     2\noptimal  2\nlost     0\nthe line reaches the goal corner\n");
    const TRunResult illegal = RunProgramWithInput(KVORLAN_CLI_PATH, {"review", "e6g6h6e7g7h7f8g8h8"}, dir.Path(), "e6f6 1\ne6f7 0\n");
    EXPECT_EQ(illegal.Status, 2);
    EXPECT_EQ(illegal.Out, "");
    EXPECT_NE(illegal.Err.find("move 2, e6f7, is not legal"), std::string::npos) << illegal.Err;

    TValues v = TwoMoveLine();
    v[PosToIndex(TwoMoveStart())] = 6;
    WriteSparseBase(dir / "Kvorlan.dat", v);
    const TRunResult damaged = Cli({"query", "e6g6h6e7g7h7f8g8h8"}, dir.Path());
    EXPECT_EQ(damaged.Status, 1);
    EXPECT_EQ(damaged.Out, "");
    EXPECT_NE(damaged.Err.find("is damaged: position"), std::string::npos) << damaged.Err;
    const TRunResult damagedReview = Cli({"review", "e6g6h6e7g7h7f8g8h8", "e6f6"}, dir.Path());
    EXPECT_EQ(damagedReview.Status, 1);
    EXPECT_EQ(damagedReview.Out, "");
    EXPECT_NE(damagedReview.Err.find("is damaged: position"), std::string::npos) << damagedReview.Err;
}

// Ctrl-C or a termination request during a build stops it with 128 + the signal, writes nothing
// and leaves an existing database as it was.
TEST(Program, SignalStopsTheBuildAndWritesNothing) {
    struct Case {
        int sig;
        int status;
        bool existing;
        const char* says;
    };
    const Case cases[] = {
        {SIGINT, 130, false, "build cancelled by interrupt (SIGINT): nothing was written\n"},
        {SIGINT, 130, true, "build cancelled by interrupt (SIGINT): nothing was written; \"k.dat\" is unchanged\n"},
        {SIGTERM, 143, true, "build cancelled by termination request (SIGTERM): nothing was written; \"k.dat\" is unchanged\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TScratchDir dir;
        if (c.existing) WriteFile(dir / "k.dat", 5, [](std::uint64_t i) { return static_cast<std::uint8_t>('a' + i); });
        // The signal goes out when the first level is reported, long before the build can end.
        const TRunResult r =
            RunProgramSignalled(KVORLAN_CLI_PATH, {"build", "--db", "k.dat"}, dir.Path(), "level 1: ", c.sig);
        EXPECT_EQ(r.KilledBy, 0) << "the program must stop by itself";
        EXPECT_EQ(r.Status, c.status) << r.Err;
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(std::string("kvorlan-cli: ") + c.says), std::string::npos) << r.Err;
        if (c.existing) {
            EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"k.dat"});
            EXPECT_EQ(ReadFile(dir / "k.dat"), "abcde");
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
        }
    }
}

// A bus error, which a mapped database cut short under a read raises, ends the program with one
// line and status 1 instead of a crash; the signal is sent while a build runs, long after the
// program has started.
TEST(Program, BusErrorEndsWithOneLineAndStatusOne) {
    TScratchDir dir;
    const TRunResult r =
        RunProgramSignalled(KVORLAN_CLI_PATH, {"build", "--db", "k.dat", "--threads", "1"}, dir.Path(), "level 1: ", SIGBUS);
    EXPECT_EQ(r.KilledBy, 0);
    EXPECT_EQ(r.Status, 1);
    const std::string last = "kvorlan-cli: the database changed while it was read; run the command again\n";
    ASSERT_GE(r.Err.size(), last.size()) << r.Err;
    EXPECT_EQ(r.Err.substr(r.Err.size() - last.size()), last) << r.Err;
}

// A target that cannot take the whole file is refused at once with the figures: no build runs and
// nothing is written. A real 60 MiB file system where the test may mount one, and a file size
// limit, which needs no privilege.
namespace {

TRunResult BuildInChild(const std::filesystem::path& dir, const std::string& db) { return Cli({"build", "--db", db}, dir); }

std::string Said(const TRunResult& r) { return std::to_string(r.Status) + "|" + r.Out + "|" + r.Err; }

}  // namespace

TEST(Program, FullFileSystemIsFoundBeforeTheBuild) {
    TScratchDir dir;
    std::filesystem::create_directory(dir / "small");
    const TChildResult r = RunOnSmallFileSystem(dir / "small", 60 << 20, [&] {
        const std::string said = Said(BuildInChild(dir.Path(), "small/k.dat"));
        return std::filesystem::is_empty(dir / "small") ? said : "left files behind: " + said;
    });
    if (r.Text.rfind(NoSmallFileSystem, 0) == 0) GTEST_SKIP() << r.Text;
    EXPECT_EQ(r.Text, "1||kvorlan-cli: not enough free space for \"small/k.dat\": needed 94,143,280 bytes, "
                      "available 62,914,560; free some space or choose another --db PATH\n");
}

// Too few descriptors (ulimit -n) are named as what they are, before any build, and the advice is
// the limit, not another path.
TEST(Program, TooFewOpenFilesAreFoundBeforeTheBuild) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime opens descriptors of its own (a pipe to tell readable memory from
    // unreadable), so under a limit of four it reports the program's own objects as damaged.
    GTEST_SKIP() << "the sanitizers' runtime needs more descriptors than the limit leaves";
#endif
    TScratchDir dir;
    // Descriptors 0 to 2 and one free: enough to load the program, too few to make the target
    // ready. The shell's redirections save descriptors above 9, so they come before the limit.
    const TRunResult r =
        RunProgram("/bin/sh", {"-c", "exec </dev/null 3>&-; ulimit -n 4 && exec \"$0\" build --db k.dat", KVORLAN_CLI_PATH}, dir.Path());
    EXPECT_EQ(Said(r), "1||kvorlan-cli: cannot create \"k.dat\": " + std::string(std::strerror(EMFILE)) +
                           "; this process may open no more files: close some, or raise the limit of open files, "
                           "e.g. with: ulimit -n 1024\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(Program, FileSizeLimitIsFoundBeforeTheBuild) {
    TScratchDir dir;
    const TChildResult r = RunInChild([&] {
        const struct rlimit lower = {50'000'000, 50'000'000};
        if (::setrlimit(RLIMIT_FSIZE, &lower) != 0) return std::string("no limit");
        return Said(BuildInChild(dir.Path(), "k.dat"));
    });
    EXPECT_EQ(r.Text, "1||kvorlan-cli: the file size limit (ulimit -f) of 50,000,000 bytes is too small for "
                      "\"k.dat\": it needs 94,143,280 bytes; raise the limit, e.g. with: ulimit -f unlimited\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
