#pragma once
// The place a database file is written: made ready before a long build starts (the path followed
// to the real file, other users' files in the way named, a lock that keeps other builds away,
// temporary files of killed builds removed, the free space checked), then replaced in one step by
// the saved table, in the folder found then and held open until the rename.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "files/FileKind.h"
#include "files/IOError.h"
#include "files/SafePath.h"
#include "table/Store.h"

namespace kvorlan {

// The largest file this process may write (RLIMIT_FSIZE's soft limit); unlimited when none is set.
std::uint64_t FileSizeLimit();

// The system calls through which a save writes, flushes, closes and renames its temporary file,
// each as the system call would be made (a failure returns -1 and sets errno). A test replaces
// one to make that step fail the way a full disk or a failing device would.
struct TSaveCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> Write = ::write;
    std::function<int(int fd)> Flush = ::fsync;
    std::function<int(int fd)> Close = ::close;
    // Renames `from` over `to`, both names in the folder `dir`.
    std::function<int(int dir, const char* from, const char* to)> Rename = [](int dir, const char* from,
                                                                              const char* to) {
        return ::renameat(dir, from, dir, to);
    };
    // Writes past the page cache (O_DIRECT) where the file system allows it; buffered when not.
    bool Direct = true;
};

// A target made ready for one save; holds its lock and its folder until destroyed.
class TSaveTarget {
public:
    // Makes `path` ready: a regular file or nothing (TNotAFile for anything else), symbolic links
    // followed to its real file (also one to a file not yet made) where FollowPath allows
    // (TFileInTheWay for another user's planted link), another user's database in a sticky folder
    // refused (TFileInTheWay), the lock taken (TFileInTheWay when its place holds another user's
    // file or no file, TTargetBusy when another build has it), this user's stale temporary files
    // of this target removed, room for the whole file on its file system (TNoSpace) and in the
    // process's file size limit (TFileSizeLimit), and the right to create files beside it
    // (TIOError) checked. The folder the path leads to is held from then on: the lock, the
    // temporary files and the rename all go through it, never through the path again.
    explicit TSaveTarget(const std::filesystem::path& path, TSaveCalls calls = {});
    ~TSaveTarget();
    TSaveTarget(const TSaveTarget&) = delete;
    TSaveTarget& operator=(const TSaveTarget&) = delete;

    // The path as given.
    const std::filesystem::path& Path() const { return path_; }
    // The file the save replaces: the path with every symbolic link resolved.
    const std::filesystem::path& RealPath() const { return real_; }
    // A database file stood there when the target was made ready.
    bool Existed() const { return existed_; }
    // Temporary files of earlier, killed saves that were removed.
    int StaleRemoved() const { return staleRemoved_; }

    // Writes `table` to a temporary file beside the real file, flushes it to disk and renames it
    // over the real file, all in the folder held since the target was made ready. `cancelled` is
    // asked between blocks of the write and once before the rename; when it says yes the
    // temporary file is removed, the real file is left as it was and false is returned. Throws
    // TIOError (TTargetMoved when the path no longer leads to the held folder), leaving the real
    // file as it was and no temporary file behind.
    bool Save(const TBuf& table, const std::function<bool()>& cancelled = {});

private:
    void Resolve();
    void Lock();
    void RemoveStale();
    // Throws TTargetMoved unless a fresh walk of the path still ends in the held folder.
    void CheckStillThere() const;
    int CreateTemporary(std::string& name) const;
    bool Write(int fd, const TBuf& table, const std::function<bool()>& cancelled) const;

    std::filesystem::path path_, real_;
    TSaveCalls calls_;
    TFd folder_;        // the folder of the real file, held open (O_PATH)
    TFolderId folderId_;
    std::string name_;  // the real file's name in it
    std::string lockName_;
    int lockFd_ = -1;
    bool existed_ = false;
    int staleRemoved_ = 0;
};

// Writes the table as the database file at `path` through a TSaveTarget: a temporary file beside
// the real file, flushed to disk and renamed over it; on failure the file is left as it was.
// Throws TIOError.
void SaveBase(const TBuf& table, const std::filesystem::path& path);

// True when `name` is the name of a temporary file that a save of `target` writes:
// "." target ".kvorlan-save-" and six letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& target);

}  // namespace kvorlan
