#pragma once
// A failed file operation as a value: what went wrong, on which file, and the operating system's
// reason, each part on its own. Nothing here is worded: the window and the terminal tool each word
// every kind in their own language (ui/ErrorText, tools/cli/ErrorText), and a visit of TFileFault
// with one case per kind is checked by the compiler for every kind.

#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <iterator>
#include <variant>

namespace kvorlan {

// The file operations of the database routines.
enum class TFileOp {
    Create,          // a file beside the database, or the database itself, could not be made
    Lock,            // the lock that keeps other builds away could not be taken
    Write,           // the saved table could not be written
    Flush,           // the saved table could not be made durable
    SetPermissions,  // the saved file could not be given the usual permissions
    Close,           // the saved file could not be closed
    Replace,         // the saved file could not be renamed over the database
    Open,            // the database could not be opened for reading
    Read,            // the database could not be read
    Map,             // the database could not be mapped into memory
    Enter,           // a folder on the way to the database could not be looked into
};

// Every operation, in declaration order, for code and tests that go through them all.
inline constexpr TFileOp AllFileOps[] = {
    TFileOp::Create, TFileOp::Lock,  TFileOp::Write, TFileOp::Flush, TFileOp::SetPermissions, TFileOp::Close,
    TFileOp::Replace, TFileOp::Open, TFileOp::Read,  TFileOp::Map,   TFileOp::Enter,
};
static_assert(static_cast<int>(TFileOp::Enter) + 1 == static_cast<int>(std::size(AllFileOps)),
              "AllFileOps lists every operation");

// The kinds of file system objects a path can name, after following symbolic links (Link only
// where a path is looked at without following one).
enum class TFileKind { Missing, Regular, Directory, Fifo, CharDevice, BlockDevice, Socket, BrokenLink, Link, Other };

// The operation `Op` on `Path` failed with the operating system's error number `Error` (errno;
// 0 when there is none).
struct TFileFailure {
    TFileOp Op;
    std::filesystem::path Path;
    int Error = 0;
};

// `Path` names something other than a regular file where a database file was wanted, for the
// operation `Op` (Open to read it, Create to save it).
struct TNotAFile {
    TFileOp Op;
    std::filesystem::path Path;
    TFileKind Kind;
};

// Something of someone else's, or not a file, where a save or a read of the database would have
// to follow, replace or lock it.
struct TFileInTheWay {
    enum class TWhat {
        Link,      // a symbolic link that may not be followed
        Lock,      // the lock file's place holds another user's file, or something that is no file
        Database,  // another user's database in a sticky folder, which only they may replace
    };
    TWhat What;
    TFileOp Op;
    std::filesystem::path File;    // what is in the way
    uid_t Owner;                   // its owner
    TFileKind Kind;                // what it is (lstat's view)
    std::filesystem::path Folder;  // the folder it lies in
    std::filesystem::path Target;  // the database file given
    // The owner is this process's user (only possible for a lock place that holds no file).
    bool Own() const;
};

// A folder on the way to `Target` that this user may not look into.
struct TClosedFolder {
    std::filesystem::path Folder;
    std::filesystem::path Target;
    int Error;
};

// The target's file system has less room than a database needs.
struct TNoSpace {
    std::filesystem::path Path;
    std::uint64_t Needed;
    std::uint64_t Available;
};

// The process may not write a file as large as a database (ulimit -f).
struct TFileSizeLimit {
    std::filesystem::path Path;
    std::uint64_t Needed;
    std::uint64_t Limit;
};

// Another build holds the lock of the target.
struct TTargetBusy {
    std::filesystem::path Path;
};

// The path leads to another folder than the one the target was made ready in: a folder or a
// link on the way was moved or replaced during the build. Nothing is saved anywhere.
struct TTargetMoved {
    std::filesystem::path Path;
};

// The path ends in a link of /proc to something the process holds open ("/proc/self/fd/3",
// "/dev/stdout"), which has no folder of its own for a temporary file and a rename.
struct TProcLinkTarget {
    std::filesystem::path Path;
};

// Every way a file operation of the database routines fails.
using TFileFault = std::variant<TFileFailure, TNotAFile, TFileInTheWay, TClosedFolder, TNoSpace, TFileSizeLimit,
                                TTargetBusy, TTargetMoved, TProcLinkTarget>;

// The operation of `fault` (Enter for a closed folder, Create for a lack of room, ...).
TFileOp FaultOperation(const TFileFault& fault);
// The file `fault` is about: the one in the way, the closed folder, else the path given.
const std::filesystem::path& FaultPath(const TFileFault& fault);
// The operating system's error number that stands for `fault` (ENOSPC for a lack of room, ...).
int FaultError(const TFileFault& fault);

// A file fault, thrown. what() names the type only: the message is worded from Fault().
class TIOError : public std::exception {
public:
    explicit TIOError(TFileFault fault) : fault_(std::move(fault)) {}
    TIOError(TFileOp op, const std::filesystem::path& path, int err) : fault_(TFileFailure{op, path, err}) {}
    const TFileFault& Fault() const { return fault_; }
    TFileOp Operation() const { return FaultOperation(fault_); }
    const std::filesystem::path& Path() const { return FaultPath(fault_); }
    int Error() const { return FaultError(fault_); }
    const char* what() const noexcept override { return "kvorlan::TIOError"; }

private:
    TFileFault fault_;
};

}  // namespace kvorlan
