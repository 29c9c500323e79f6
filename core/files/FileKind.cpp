#include "files/FileKind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/SafePath.h"

namespace kvorlan {

TFileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return TFileKind::Regular;
    if (S_ISDIR(mode)) return TFileKind::Directory;
    if (S_ISFIFO(mode)) return TFileKind::Fifo;
    if (S_ISCHR(mode)) return TFileKind::CharDevice;
    if (S_ISBLK(mode)) return TFileKind::BlockDevice;
    if (S_ISSOCK(mode)) return TFileKind::Socket;
    if (S_ISLNK(mode)) return TFileKind::Link;
    return TFileKind::Other;
}

TFileKind FileKindAt(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return KindOfMode(st.st_mode);
    if (errno == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return TFileKind::BrokenLink;
    return TFileKind::Missing;
}

int OpenRegularForReading(const std::filesystem::path& path) {
    // An empty path names nothing (not the working directory, where the walk would start).
    if (path.empty()) throw TIOError(TFileOp::Open, path, ENOENT);
    const TFollowedPath at = FollowPath(path, TFileOp::Open);
    if (!at.Exists) {
        if (at.ViaLink) throw TIOError(TNotAFile{TFileOp::Open, path, TFileKind::BrokenLink});
        throw TIOError(TFileOp::Open, path, ENOENT);
    }
    struct stat st {};
    if (::fstatat(at.Folder.fd, at.Name.c_str(), &st, 0) != 0) throw TIOError(TFileOp::Open, path, errno);
    if (!S_ISREG(st.st_mode)) throw TIOError(TNotAFile{TFileOp::Open, path, KindOfMode(st.st_mode)});
    // The name may have been swapped for a FIFO or a link since the look; O_NONBLOCK makes a
    // FIFO's open return at once (and has no effect on a regular file), O_NOFOLLOW refuses a link
    // that was never judged (a link of /proc leads to an object already open, and is followed),
    // and the descriptor is looked at again.
    const int fd = ::openat(at.Folder.fd, at.Name.c_str(),
                            O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (at.ThroughProc ? 0 : O_NOFOLLOW));
    if (fd < 0) throw TIOError(TFileOp::Open, path, errno);
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw TIOError(TFileOp::Read, path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw TIOError(TNotAFile{TFileOp::Open, path, KindOfMode(st.st_mode)});
    }
    return fd;
}

}  // namespace kvorlan
