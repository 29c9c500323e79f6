#include "CliTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "table/BlockCheck.h"
#include "base/Checksum.h"
#include "puzzle/MoveGen.h"
#include "puzzle/PositionIndex.h"
#include "StandIn.h"
#include "TestSupport.h"

namespace kvorlan::test {

namespace {

// Every test of the tool, and every program it starts, sees an empty data folder of its own, so
// that neither finds nor writes the user's real database.
struct TPrivateDataHome {
    // Set during static initialisation, before any test runs, and passed on to children through
    // environ in Start. The folder lasts as long as this object, that is until the process ends.
    TScratchDir Dir;
    TPrivateDataHome() { ::setenv("XDG_DATA_HOME", Dir.Path().c_str(), 1); }
} const PrivateDataHome;

}  // namespace

namespace {

// Takes the table of `fill` everywhere and `values` over it (up to `size` bytes) as correct.
void TakeAsCorrect(std::uint8_t fill, const TValues& values, std::uint64_t size) {
    // Blocks that hold nothing but the fill share one checksum, computed once. The last block has
    // its own length, so its sum is computed separately.
    std::vector<std::uint8_t> block(static_cast<std::size_t>(BlockSize), fill);
    const std::uint32_t plain = Crc32c(0, block.data(), block.size());
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(BlockCount), plain);
    sums.back() = Crc32c(0, block.data(), BlockBytes(BlockCount - 1));
    std::map<std::int32_t, std::vector<std::pair<std::int64_t, std::uint8_t>>> changed;
    // Grouped by block, so that a block with several changed values is built and summed once, with
    // all of them in place. The sums cover the full table even when `size` is smaller: values past
    // the end are dropped and count as the fill.
    for (const auto& [index, value] : values)
        if (static_cast<std::uint64_t>(index) < size) changed[BlockOf(index)].emplace_back(index, value);
    for (const auto& [b, entries] : changed) {
        std::vector<std::uint8_t> data(BlockBytes(b), fill);
        // The index becomes an offset within its block; the product is taken in 64 bits so that it
        // cannot overflow.
        for (const auto& [index, value] : entries) data[static_cast<std::size_t>(index - std::int64_t{b} * BlockSize)] = value;
        sums[static_cast<std::size_t>(b)] = Crc32c(0, data.data(), data.size());
    }
    AcceptTable(std::move(sums));
}

}  // namespace

// Only the listed values are written. Growing the empty file with ftruncate leaves a hole that
// reads as zeros, which keeps a full-sized file cheap. Entries at or past `size` are skipped: with
// size 10, {3, 12} writes one byte at offset 3 and an entry at index 10 writes nothing.
void WriteSparseBase(const std::filesystem::path& path, const TValues& values, std::uint64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    for (const auto& [index, value] : values)
        if (static_cast<std::uint64_t>(index) < size)
            ok = ok && ::pwrite(fd, &value, 1, static_cast<off_t>(index)) == 1;
    // close stands on the left of && so that it runs even after an earlier failure; its own
    // failure counts too.
    ok = ::close(fd) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path.string());
    TakeAsCorrect(0, values, size);
}

// Every byte is written, piece by piece, unlike the sparse form. With `accept` false the checksums
// are not handed over, so this call does not make the table count as correct.
void WriteFilledBase(const std::filesystem::path& path, std::uint8_t fill, const TValues& values, bool accept) {
    const auto size = static_cast<std::uint64_t>(PositionCount);
    WritePieces(path, size, [&](std::uint64_t begin, std::uint8_t* out, std::size_t count) {
        std::memset(out, fill, count);
        // The two bounds select the keys in [begin, begin + count). A piece of 500 bytes from 1000
        // takes keys 1000 to 1499, and key 1234 lands at out[234].
        const auto first = values.lower_bound(static_cast<std::int32_t>(begin));
        const auto last = values.lower_bound(static_cast<std::int32_t>(begin + count));
        for (auto at = first; at != last; ++at) out[static_cast<std::uint64_t>(at->first) - begin] = at->second;
    });
    if (accept) TakeAsCorrect(fill, values, size);
}

std::int32_t IndexOf(std::initializer_list<std::string_view> squares) { return PosToIndex(BoardFromSquares(squares)); }

namespace {

// A child process with its standard output and error on pipes.
struct TChild {
    // Out and Err are the parent's read ends. Finish closes them as each reaches its end, and
    // reaps Pid.
    pid_t Pid = -1;
    int Out = -1;
    int Err = -1;
};

// The actions that set up a child's descriptors and folder before it runs the program.
class TSpawnActions {
public:
    TSpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~TSpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    // The pipes are close-on-exec; the duplicate made here is not, so the child keeps only the
    // standard descriptors it was given.
    void Dup(int from, int to) { Require(::posix_spawn_file_actions_adddup2(&actions_, from, to)); }
    void Open(int fd, const char* path, int flags) { Require(::posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0)); }
    void Close(int fd) { Require(::posix_spawn_file_actions_addclose(&actions_, fd)); }
    void ChangeDir(const char* dir) { Require(::posix_spawn_file_actions_addchdir_np(&actions_, dir)); }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    // These calls return the error number instead of setting errno.
    static void Require(int error) {
        if (error != 0) throw std::runtime_error(std::string("posix_spawn_file_actions: ") + std::strerror(error));
    }
    posix_spawn_file_actions_t actions_;
};

// `input` >= 0: the descriptor the child reads as its standard input, else /dev/null. Spawned
// rather than forked: a fork copies the page tables of the test's own copy of the table, some
// milliseconds per run, and the tests run the program thousands of times.
TChild Start(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& dir,
             TStdout stdoutTo = TStdout::Pipe, int input = -1) {
    // Close-on-exec keeps these ends out of other programs started meanwhile, which would
    // otherwise hold a pipe open and delay its end of file.
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into `all`, which must not change from here until the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = 0;
    try {
        TSpawnActions actions;
        if (input >= 0)
            actions.Dup(input, STDIN_FILENO);
        else
            actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
        // Every write to /dev/full fails for lack of space, while Closed leaves the child without
        // descriptor 1. In both cases the output pipe has no writer in the child, so Finish sees
        // its end at once.
        if (stdoutTo == TStdout::Pipe)
            actions.Dup(out[1], STDOUT_FILENO);
        else if (stdoutTo == TStdout::Closed)
            actions.Close(STDOUT_FILENO);
        else
            actions.Open(STDOUT_FILENO, "/dev/full", O_WRONLY);
        actions.Dup(err[1], STDERR_FILENO);
        // The actions run before the program is executed, so a relative program path is looked up
        // from `dir`.
        if (!dir.empty()) actions.ChangeDir(dir.c_str());
        error = ::posix_spawn(&pid, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    } catch (...) {
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        throw;
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent's write ends are closed by now; if they stayed open, Finish would wait forever
    // for the end of the pipes.
    if (error != 0) {
        ::close(out[0]);
        ::close(err[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
    }
    return {pid, out[0], err[0]};
}

// Reads both pipes to their end, calling `onErr` after each piece of standard error.
// `beforeReap` runs once both pipes are closed, while the process number is still the child's.
TRunResult Finish(TChild child, const std::function<void(const std::string&)>& onErr,
                  const std::function<void()>& beforeReap = {}) {
    TRunResult r;
    pollfd fds[2] = {{child.Out, POLLIN, 0}, {child.Err, POLLIN, 0}};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        // Waiting on both pipes together avoids a deadlock: a child blocked on a full error pipe
        // would never finish its standard output.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0) continue;
            const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
            // End of file and a read error both close this pipe.
            if (n <= 0) {
                ::close(fds[k].fd);
                // poll ignores negative descriptors, so the other pipe can go on alone.
                fds[k].fd = -1;
                --open;
                continue;
            }
            (k == 0 ? r.Out : r.Err).append(buf, static_cast<std::size_t>(n));
            // Passes the whole text so far, so a phrase split between two reads is still found.
            if (k == 1 && onErr) onErr(r.Err);
        }
    }
    if (beforeReap) beforeReap();
    int status = 0;
    while (::waitpid(child.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Follows the shell's convention: death by SIGINT, number 2, gives 130. KilledBy tells that
    // apart from a program that itself exits with 130.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.KilledBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

}  // namespace

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& dir) {
    return Finish(Start(program, args, dir), {});
}

TRunResult RunProgramWithInput(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& input) {
    // A file in memory rather than a pipe: the child reads it at its own pace, and nothing
    // waits for the other side.
    const int fd = ::memfd_create("stdin", MFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("memfd_create failed");
    // The child shares this file offset, so without the seek back to 0 it would start at the end
    // and read nothing. A short write counts as failure.
    const bool written = ::write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size()) &&
                         ::lseek(fd, 0, SEEK_SET) == 0;
    if (!written) {
        ::close(fd);
        throw std::runtime_error("cannot write the standard input of " + program);
    }
    TChild child;
    try {
        child = Start(program, args, dir, TStdout::Pipe, fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return Finish(child, {});
}

// Unless stdoutTo is Pipe, Out in the result stays empty.
TRunResult RunProgramWithStdout(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& dir, TStdout stdoutTo) {
    return Finish(Start(program, args, dir, stdoutTo), {});
}

// Sends `sig` once, when standard error first contains `trigger`. Finish calls back before it
// reaps, so the process number is still the child's even if it has already exited. If the trigger
// never appears, the child runs to its own end.
TRunResult RunProgramSignalled(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, const std::string& trigger, int sig) {
    const TChild child = Start(program, args, dir);
    bool sent = false;
    return Finish(child, [&](const std::string& err) {
        if (!sent && err.find(trigger) != std::string::npos) {
            ::kill(child.Pid, sig);
            sent = true;
        }
    });
}

// `ready` is called on a second thread about every 200 microseconds until it returns true or the
// child's pipes close, so it must be fit to run beside the caller's thread.
TRunResult RunProgramSignalledWhen(const std::string& program, const std::vector<std::string>& args,
                                   const std::filesystem::path& dir, const std::function<bool()>& ready, int sig) {
    const TChild child = Start(program, args, dir);
    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        while (!finished) {
            if (ready()) {
                ::kill(child.Pid, sig);
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // Run by Finish before waitpid, so the watcher cannot signal a process number that has been
    // reaped and reused. It may run a second time from the catch below, hence the joinable test.
    const auto stop = [&] {
        finished = true;
        if (watcher.joinable()) watcher.join();
    };
    try {
        return Finish(child, {}, stop);
    } catch (...) {
        // Destroying a thread that is still joinable would terminate the test program.
        stop();
        throw;
    }
}

// Null means that the reader is not installed; a parse failure comes back as text starting
// "error:".
std::optional<std::string> JsonReadBack(TJsonReader reader, const std::string& json) {
    const auto back = JsonReadBack(reader, std::vector<std::string>{json});
    if (!back) return std::nullopt;
    return back->front();
}

std::optional<std::vector<std::string>> JsonReadBack(TJsonReader reader, const std::vector<std::string>& jsons) {
    // Doubles hold every whole number up to 2^53 exactly, and not every one above. Each file is
    // read on its own: a fault in one gives its own line starting "error:", the others still
    // read back.
    static const char* const python =
        "import json, sys\n"
        "def walk(v):\n"
        "    if isinstance(v, bool): return\n"
        "    if isinstance(v, int) and abs(v) > 2**53: raise ValueError('%d is beyond 2^53' % v)\n"
        "    for w in (v.values() if isinstance(v, dict) else v if isinstance(v, list) else []): walk(w)\n"
        "for name in sys.argv[1:]:\n"
        "    try:\n"
        "        v = json.load(open(name, encoding='utf-8'))\n"
        "        walk(v)\n"
        "        print(json.dumps(v, separators=(',', ':'), ensure_ascii=False))\n"
        "    except Exception as e:\n"
        "        print('error: ' + repr(e).replace('\\n', ' '))\n";
    const std::string program = reader == TJsonReader::Python ? "python3" : "jq";
    // Whether the reader is installed, asked once for the process.
    static std::map<TJsonReader, bool> installed;
    // env exits with a nonzero status when it cannot find the program, which counts as not
    // installed.
    if (installed.count(reader) == 0) installed[reader] = RunProgram("/usr/bin/env", {program, "--version"}).Status == 0;
    if (!installed[reader]) return std::nullopt;
    TScratchDir dir;
    std::vector<std::string> args{program};
    // The same -c means "run this code" to Python and "compact output" to jq, where "." passes the
    // value through unchanged.
    args.insert(args.end(), {"-c", reader == TJsonReader::Python ? python : "."});
    for (std::size_t k = 0; k < jsons.size(); ++k) {
        const std::string name = (dir / ("in" + std::to_string(k) + ".json")).string();
        std::ofstream file(name, std::ios::binary);
        // The stream closes at the end of each turn, so the text is on file before the reader
        // starts.
        file << jsons[k];
        args.push_back(name);
    }
    const TRunResult r = RunProgram("/usr/bin/env", args);
    std::vector<std::string> back;
    // One line per file: compact JSON holds no raw newline.
    for (std::size_t at = 0; at < r.Out.size();) {
        const std::size_t end = r.Out.find('\n', at);
        const std::size_t next = end == std::string::npos ? r.Out.size() : end + 1;
        // The newline stays with its line: "{}\n[]\n" gives "{}\n" and "[]\n".
        back.push_back(r.Out.substr(at, next - at));
        at = next;
    }
    // Without exactly one line per file, lines cannot be matched to inputs, so every input gets
    // the same error.
    if (r.Status != 0 || back.size() != jsons.size()) {
        const std::string error = "error: " + program + " exited with " + std::to_string(r.Status) + " and gave " +
                                  std::to_string(back.size()) + " lines for " + std::to_string(jsons.size()) +
                                  " files: " + r.Err;
        back.assign(jsons.size(), error);
    }
    return back;
}

}  // namespace kvorlan::test
