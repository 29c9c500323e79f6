#pragma once
// Helpers of the kvorlan-cli tests: database files made of chosen values (the values themselves
// are in DistanceFixtures.h), and running the program as a subprocess.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "DistanceFixtures.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan::test {

// The two writers below also take the table they write as correct (AcceptTable): the commands
// run in-process and kvorlan-cli-standin then answer from it; kvorlan-cli refuses it.

// Writes a database file of `size` bytes (one per position unless told) holding `values` and 0
// everywhere else; the zeros are a hole in the file, so it takes almost no disk space.
void WriteSparseBase(const std::filesystem::path& path, const TValues& values,
                     std::uint64_t size = static_cast<std::uint64_t>(PositionCount));

// Writes a database file of one byte per position, all of them `fill`, then `values` over them.
// `accept` false leaves it a foreign table, which every reader refuses.
void WriteFilledBase(const std::filesystem::path& path, std::uint8_t fill, const TValues& values = {}, bool accept = true);

// The name the full tests' shared database is built under, in the folder that
// KVORLAN_FULL_DATABASE_DIR names (tests/cli/CMakeLists.txt): a newline and a right-to-left
// override in it, which every line naming the file must show escaped.
inline const std::string FullDatabaseName = "a\nb\u202Ec.dat";

// The index of the position made of these squares.
std::int32_t IndexOf(std::initializer_list<std::string_view> squares);

// What a finished subprocess left.
struct TRunResult {
    int Status = -1;      // exit status, or 128 + signal when killed by one
    int KilledBy = 0;     // the signal that killed it, 0 when it exited
    std::string Out;      // its standard output
    std::string Err;      // its standard error
};

// Runs `program` with `args` in `dir` (the current directory when empty), standard input closed.
TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& dir = {});

// Runs `program` like RunProgram with `input` as its standard input.
TRunResult RunProgramWithInput(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& input);

// Where a program's standard output goes: a pipe the caller reads, /dev/full (every write fails
// with ENOSPC), or nowhere (the descriptor is closed).
enum class TStdout { Pipe, DevFull, Closed };

// Runs `program` like RunProgram with its standard output sent to `stdoutTo`.
TRunResult RunProgramWithStdout(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& dir, TStdout stdoutTo);

// Runs `program` like RunProgram and sends it `sig` as soon as its standard error contains
// `trigger`.
TRunResult RunProgramSignalled(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& trigger, int sig);

// Runs `program` like RunProgram and sends it `sig` once `ready()` says so; `ready` is asked about
// every 200 microseconds while the program runs, from another thread.
TRunResult RunProgramSignalledWhen(const std::string& program, const std::vector<std::string>& args,
                                   const std::filesystem::path& dir, const std::function<bool()>& ready, int sig);

// A JSON reader the tool's JSON must survive: Python's json module, which reads whole numbers
// exactly, and jq 1.6, which holds every number as a double.
enum class TJsonReader { Python, Jq };

// `json` as `reader` reads it and writes it back compactly, or nothing when the reader is not
// installed. Python also fails (a text starting "error:") on a whole number beyond 2^53, which
// a reader holding doubles would round.
std::optional<std::string> JsonReadBack(TJsonReader reader, const std::string& json);

// JsonReadBack of each of `jsons`, in order, from one run of the reader: Python alone takes a
// tenth of a second to start.
std::optional<std::vector<std::string>> JsonReadBack(TJsonReader reader, const std::vector<std::string>& jsons);

}  // namespace kvorlan::test
