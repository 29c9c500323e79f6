// Fuzz target: the whole command line of kvorlan-cli, run in the process. The input's NUL bytes
// separate the arguments. Every run must end with a status of 0, 1 or 2, and a failure must say
// something on standard error.
//
// The runs happen in a folder of their own holding a short database (the default name), a
// complete sparse one with a few distances (full.dat), a FIFO and a folder; the user's data
// folder points there too. Builds are left out (seconds each, and they write files), so are
// paths leaving the folder and whole-file passes over full.dat (a tenth of a second each).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CliApp.h"
#include "Unit2.h"

using namespace kvorlan;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Writes `value` at `index` of the open database `fd`.
void Put(int fd, std::int32_t index, std::uint8_t value) { Require(::pwrite(fd, &value, 1, index) == 1); }

// Makes the folder the runs happen in and enters it.
void MakeFolder() {
    char name[] = "/tmp/kvorlan-fuzz-XXXXXX";
    Require(::mkdtemp(name) != nullptr);
    Require(::chdir(name) == 0);
    ::setenv("XDG_DATA_HOME", name, 1);
    ::setenv("HOME", name, 1);

    const int shortFd = ::open("Kvorlan.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Require(shortFd >= 0 && ::ftruncate(shortFd, 1000) == 0);
    ::close(shortFd);

    // The goal at 0 and its successors at 1: answers one move from the goal, and a damaged
    // table everywhere else.
    const int fullFd = ::open("full.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Require(fullFd >= 0 && ::ftruncate(fullFd, PositionCount) == 0);
    static TSuccessorList list;
    GenMoves(GoalBoard(), list);
    for (int k = 0; k < list.Count; ++k) Put(fullFd, PosToIndex(list[k]), 1);
    ::close(fullFd);

    Require(::mkfifo("fifo", 0600) == 0);
    Require(::mkdir("sub", 0755) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (MakeFolder(), true);
    (void)ready;

    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    bool scans = false, full = false;
    for (const std::string& a : args) {
        if (a == "build" || a.find('/') != std::string::npos) return 0;
        scans = scans || a == "verify" || a == "stats";
        full = full || a.find("full.dat") != std::string::npos;
    }
    if (scans && full) return 0;

    std::vector<const char*> argv = {"kvorlan-cli"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    const int status = kvorlan::cli::RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
    Require(status == 0 || status == 1 || status == 2);
    if (status != 0) Require(!err.str().empty() && err.str().back() == '\n');
    return 0;
}
