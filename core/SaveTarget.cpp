#include "SaveTarget.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

#include "FileKind.h"
#include "GroupDigits.h"
#include "SafePath.h"

namespace kvorlan {

namespace {

// What a save's temporary name carries after the target's hidden name: a marker that no person
// writes, then mkstemp's six random characters, so that nothing but a save's file has this form.
constexpr const char* TemporaryMarker = "kvorlan-save-";
constexpr std::size_t TemporarySuffix = 6;

// Between two asks whether to stop: a few milliseconds of writing even on a slow disk.
constexpr std::size_t SaveBlock = std::size_t{8} << 20;

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const std::filesystem::path dir = path.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// "." name "." suffix, built piece by piece (GCC 12 misreads `"." + std::string&&` as an
// overlapping copy under -Wrestrict).
std::string Hidden(const std::filesystem::path& path, const char* suffix) {
    std::string hidden = ".";
    hidden.append(path.filename().string()).append(".").append(suffix);
    return hidden;
}

// Creates the hidden temporary file beside `path` that a save writes before renaming it over
// `path`; returns its descriptor and puts its name in `tmp`. Throws TIOError naming `shown`.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& tmp,
                          const std::filesystem::path& shown) {
    const std::string tmpl = (DirectoryOf(path) / Hidden(path, (std::string(TemporaryMarker) + "XXXXXX").c_str())).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) throw TIOError(TFileOp::Create, shown, errno);
    tmp = name.data();
    return fd;
}

// Writes all of `size` bytes, retrying short writes.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw TIOError(TFileOp::Write, path, errno);
        }
        if (n == 0) throw TIOError(TFileOp::Write, path, ENOSPC);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::string NoSpaceText(const std::filesystem::path& path, std::uint64_t needed, std::uint64_t available) {
    return "not enough free space for \"" + path.string() + "\": needed " + GroupDigits(needed) +
           " bytes, available " + GroupDigits(available);
}

}  // namespace

std::uint64_t FreeSpace(const std::filesystem::path& dir) {
    struct statvfs fs {};
    if (::statvfs(dir.c_str(), &fs) != 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

std::uint64_t FileSizeLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

TFileSizeLimit::TFileSizeLimit(const std::filesystem::path& path, std::uint64_t needed, std::uint64_t limit)
    : TIOError(TFileOp::Create, path, EFBIG,
               TMessage{"the file size limit (ulimit -f) of " + GroupDigits(limit) + " bytes is too small for \"" +
                        path.string() + "\": it needs " + GroupDigits(needed) + " bytes"}),
      needed_(needed),
      limit_(limit) {}

TNoSpace::TNoSpace(const std::filesystem::path& path, std::uint64_t needed, std::uint64_t available)
    : TIOError(TFileOp::Create, path, ENOSPC, TMessage{NoSpaceText(path, needed, available)}), needed_(needed), available_(available) {}

TTargetBusy::TTargetBusy(const std::filesystem::path& path)
    : TIOError(TFileOp::Lock, path, EWOULDBLOCK,
               TMessage{"another build is writing \"" + path.string() + "\"; wait until it has finished"}) {}

bool IsTemporaryName(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + "." + TemporaryMarker;
    if (name.size() != prefix.size() + TemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

TSaveTarget::TSaveTarget(const std::filesystem::path& path) : path_(path) {
    Resolve();
    Lock();
    try {
        RemoveStale();
        const std::uint64_t needed = static_cast<std::uint64_t>(PositionCount);
        // The old file's blocks are freed only by the rename, so the whole file must fit beside it.
        const std::uint64_t available = FreeSpace(DirectoryOf(real_));
        if (available < needed) throw TNoSpace(path_, needed, available);
        if (const std::uint64_t limit = FileSizeLimit(); limit < needed) throw TFileSizeLimit(path_, needed, limit);
        std::filesystem::path tmp;
        TFd probe{CreateTemporaryBeside(real_, tmp, path_)};
        ::unlink(tmp.c_str());
    } catch (...) {
        ::unlink(lockPath_.c_str());
        ::close(lockFd_);
        throw;
    }
}

TSaveTarget::~TSaveTarget() {
    // Unlinked while still locked: a build that opened the old name finds, once it holds the
    // lock, that the name no longer leads to its file, and tries again.
    ::unlink(lockPath_.c_str());
    ::close(lockFd_);
}

void TSaveTarget::Resolve() {
    if (path_.empty()) throw TIOError(TFileOp::Create, path_, ENOENT);
    // A link to a file not yet made is followed like one to a file, so that the first build
    // creates the file where the link says, if the link may be followed at all.
    const TFollowedPath at = FollowPath(path_, TFileOp::Create);
    real_ = at.Path;
    if (!at.Exists) return;
    const TFileKind kind = FileKindAt(real_);
    if (kind != TFileKind::Regular) throw TNotAFile(TFileOp::Create, path_, kind);
    existed_ = true;
    // The rename at the end of the build would fail (or, for root, replace a file of someone
    // else's): found now, before the build.
    struct stat file {}, dir {};
    if (::lstat(real_.c_str(), &file) == 0 && ::stat(DirectoryOf(real_).c_str(), &dir) == 0 &&
        !MayReplaceIn(file, dir, ::geteuid()))
        throw TFileInTheWay(TFileInTheWay::TWhat::Database, TFileOp::Replace, real_, file.st_uid, TFileKind::Regular,
                            DirectoryOf(real_), path_);
}

void TSaveTarget::Lock() {
    lockPath_ = DirectoryOf(real_) / Hidden(real_, "lock");
    for (;;) {
        // Only a lock file of this user's is used (and removed afterwards); anything else in its
        // place is named before the build instead of failing as "cannot create".
        struct stat st {};
        if (::lstat(lockPath_.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()))
            throw TFileInTheWay(TFileInTheWay::TWhat::Lock, TFileOp::Lock, lockPath_, st.st_uid,
                                KindOfMode(st.st_mode), DirectoryOf(real_), path_);
        TFd fd{::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (fd.fd < 0) throw TIOError(TFileOp::Create, path_, errno);
        if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) throw TTargetBusy(path_);
            throw TIOError(TFileOp::Lock, path_, errno);
        }
        struct stat held {}, named {};
        if (::fstat(fd.fd, &held) != 0) throw TIOError(TFileOp::Lock, path_, errno);
        // Another user may have put a file there between the look above and the open: it is
        // neither locked for long nor removed afterwards.
        if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid())
            throw TFileInTheWay(TFileInTheWay::TWhat::Lock, TFileOp::Lock, lockPath_, held.st_uid,
                                KindOfMode(held.st_mode), DirectoryOf(real_), path_);
        if (::lstat(lockPath_.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lockFd_ = fd.Release();
            return;
        }
    }
}

void TSaveTarget::RemoveStale() {
    // Every save of this target holds the lock, so a temporary file found now belongs to a save
    // that was killed. Only this user's regular files of exactly the temporary form go.
    const std::string name = real_.filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(real_), ec)) {
        if (!IsTemporaryName(entry.path().filename().string(), name)) continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (::unlink(entry.path().c_str()) == 0) ++staleRemoved_;
    }
}

bool TSaveTarget::Save(const TBuf& table, const std::function<bool()>& cancelled) {
    std::filesystem::path tmp;
    TFd fd{CreateTemporaryBeside(real_, tmp, path_)};
    try {
        const auto total = static_cast<std::size_t>(PositionCount);
        for (std::size_t done = 0; done < total; done += SaveBlock) {
            if (cancelled && cancelled()) {
                ::unlink(tmp.c_str());
                return false;
            }
            const std::size_t size = std::min(SaveBlock, total - done);
            WriteAll(fd.fd, table.Data() + done, size, path_);
            // Starts the block's way to the disk at once, so the disk works while the next blocks
            // are copied and the flush below waits for the last few only (measured: the save's
            // write and flush together some 0.025 s shorter). Advice only: the flush still
            // reports every failure.
            ::sync_file_range(fd.fd, static_cast<off_t>(done), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
        }
        if (::fsync(fd.fd) != 0) throw TIOError(TFileOp::Flush, path_, errno);
        // The temporary starts private to its owner; the database is readable like any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.fd, 0666 & ~mask) != 0) throw TIOError(TFileOp::SetPermissions, path_, errno);
        if (::close(fd.Release()) != 0) throw TIOError(TFileOp::Close, path_, errno);
        if (cancelled && cancelled()) {
            ::unlink(tmp.c_str());
            return false;
        }
        if (::rename(tmp.c_str(), real_.c_str()) != 0) throw TIOError(TFileOp::Replace, path_, errno);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // Make the rename itself durable; a failure here cannot undo the complete file.
    TFd dfd{::open(DirectoryOf(real_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dfd.fd >= 0) ::fsync(dfd.fd);
    return true;
}

void SaveBase(const TBuf& table, const std::filesystem::path& path) {
    TSaveTarget target(path);
    target.Save(table);
}

}  // namespace kvorlan
