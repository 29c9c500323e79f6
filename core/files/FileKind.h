#pragma once
// What stands at a path in the file system, and opening a database file without ever blocking on
// something that is not a file: a FIFO would hang an open or a read for good, a device would
// hand out endless or harmful bytes.

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

#include "files/IOError.h"

namespace kvorlan {

// The kind of a file of mode `mode` (struct stat's st_mode).
TFileKind KindOfMode(mode_t mode);

// The kind at `path`, looked at with stat (never opened); Missing also when the path cannot be
// looked at for a reason other than a symbolic link that leads nowhere.
TFileKind FileKindAt(const std::filesystem::path& path);

// Closes a file descriptor when it goes out of scope, unless it was released.
struct TFd {
    int fd = -1;
    TFd() = default;
    explicit TFd(int f) : fd(f) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    TFd(TFd&& other) noexcept : fd(other.Release()) {}
    TFd& operator=(TFd&& other) noexcept {
        if (this != &other) {
            if (fd >= 0) ::close(fd);
            fd = other.Release();
        }
        return *this;
    }
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
    int Release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// Opens the regular file at `path` for reading and returns its descriptor. The path is followed
// as FollowPath (SafePath.h) allows, and the file opened in the folder that walk reached: a link
// that another user planted in a shared folder is refused (TFileInTheWay), also on the way on
// from a link of /proc. Anything but a regular file is refused with TNotAFile before it is
// opened, and checked again on the open descriptor, which never waits for a writer. Throws
// TIOError (ENOENT when nothing is there).
int OpenRegularForReading(const std::filesystem::path& path);

}  // namespace kvorlan
