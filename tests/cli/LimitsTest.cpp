// kvorlan-cli under limits on threads and memory: a worker that cannot start, or memory that
// cannot be had, ends every command that uses the workers with one line and status 1, never with
// a hang or an abort.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// A hung command is killed after this long and reads as status 137.
constexpr const char* Patience = "60";

// The commands that start workers, reading `db` or, for build, writing a new file in `dir`.
std::vector<std::vector<std::string>> WorkerCommands(const std::filesystem::path& dir, const std::string& db,
                                                     const std::string& threads) {
    return {
        {"build", "--db", (dir / "new.dat").string(), "--threads", threads},
        {"verify", "--db", db, "--threads", threads},
        {"stats", "--db", db, "--threads", threads},
        {"random", "--distance", "5", "--db", db, "--threads", threads},
    };
}

// The lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Checks that `r` ended with status 1 and one error line starting with one of `starts`; a build
// may have said what it is building before.
void ExpectOneFailureLine(const TRunResult& r, const std::vector<std::string>& starts) {
    EXPECT_EQ(r.KilledBy, 0) << r.Err;
    EXPECT_EQ(r.Status, 1) << r.Err;
    const std::vector<std::string> lines = Lines(r.Err);
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.size(), 2u) << r.Err;
    if (lines.size() == 2) {
        EXPECT_EQ(lines[0].rfind("building the distance table", 0), 0u) << r.Err;
    }
    bool known = false;
    for (const std::string& start : starts) known = known || lines.back().rfind(start, 0) == 0;
    EXPECT_TRUE(known) << lines.back();
    EXPECT_EQ(r.Err.find("terminate"), std::string::npos) << r.Err;
}

}  // namespace

// A user id with no account and no other test's processes: the process limit below counts only
// the command's own.
constexpr unsigned LimitedUser = 64901;

// With a limit of three processes for its user, the third worker of every command cannot start;
// the two started before it are ended and the command says why. Each command asks for eight
// workers, more than the limit leaves, so that this holds on a machine of any number of cores.
// Only root can run a command as a user of its own whose process count the limit applies to. The
// limit counts every process of that user on the machine, so the user is one no other test runs
// as, not nobody, whose processes other tests start at the same time.
TEST(Limits, AWorkerThatCannotStartEndsTheCommandWithOneLine) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as a user of its own under a process limit";
    TScratchDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string db = (dir / "zeros.dat").string();
    WriteSparseBase(db, {});
    ASSERT_EQ(::chmod(db.c_str(), 0644), 0);
    for (const auto& command : WorkerCommands(dir.Path(), db, "8")) {
        SCOPED_TRACE(command[0]);
        std::vector<std::string> args = {"-s", "KILL", Patience, "prlimit", "--nproc=3", "--", "setpriv",
                                         "--reuid=" + std::to_string(LimitedUser), "--regid=" + std::to_string(LimitedUser),
                                         "--clear-groups", KVORLAN_CLI_PATH};
        args.insert(args.end(), command.begin(), command.end());
        const TRunResult r = RunProgram("/usr/bin/timeout", args, dir.Path());
        ExpectOneFailureLine(r, {"kvorlan-cli: cannot start worker thread "});
        EXPECT_NE(r.Err.find("ulimit -u"), std::string::npos) << r.Err;
    }
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"zeros.dat"});
}

// An address space too small for the workers' stacks, or for the tables, ends every command with
// one line: the worker that could not start, or the memory that could not be had.
TEST(Limits, AnAddressSpaceTooSmallEndsTheCommandWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory at start, which no address-space limit leaves room for";
#endif
    TScratchDir dir;
    const std::string db = (dir / "zeros.dat").string();
    WriteSparseBase(db, {});
    for (const char* kib : {"200000", "120000"}) {
        for (const auto& command : WorkerCommands(dir.Path(), db, "1024")) {
            SCOPED_TRACE(std::string(kib) + " KiB, " + command[0]);
            std::vector<std::string> args = {"-s", "KILL", Patience, "prlimit",
                                             "--as=" + std::to_string(std::stoll(kib) * 1024), "--", KVORLAN_CLI_PATH};
            args.insert(args.end(), command.begin(), command.end());
            const TRunResult r = RunProgram("/usr/bin/timeout", args, dir.Path());
            ExpectOneFailureLine(r, {"kvorlan-cli: cannot start worker thread ", "kvorlan-cli: out of memory",
                                     "kvorlan-cli: the database \"" + db + "\" is damaged"});
        }
    }
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"zeros.dat"});
}
