#include "table/SaveTarget.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

#include "files/FileKind.h"

namespace kvorlan {

namespace {

// What a save's temporary name carries after the target's hidden name: a marker that no person
// writes, then six random letters or digits, so that nothing but a save's file has this form.
constexpr const char* TemporaryMarker = "kvorlan-save-";
constexpr std::size_t TemporarySuffix = 6;

// Between two asks whether to stop: a few milliseconds of writing even on a slow disk.
constexpr std::size_t SaveBlock = std::size_t{8} << 20;

// What a write past the page cache needs of its memory, its offset and its length: a multiple of
// the page size serves every disk whose sectors are not larger. A file system that asks more
// refuses the write with EINVAL, and the save goes on buffered.
constexpr std::size_t DirectAlign = 4096;
static_assert(SaveBlock % DirectAlign == 0, "every block but the last starts and ends aligned");

// "." name "." suffix, built piece by piece (GCC 12 misreads `"." + std::string&&` as an
// overlapping copy under -Wrestrict).
std::string Hidden(const std::string& name, const std::string& suffix) {
    std::string hidden = ".";
    hidden.append(name).append(".").append(suffix);
    return hidden;
}

// Six random letters or digits, from the kernel's generator (which needs no descriptor), or from
// the clock should it fail; the exclusive create makes any name safe.
std::string RandomSuffix() {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ULL;
    std::string suffix;
    for (std::size_t i = 0; i < TemporarySuffix; ++i, bits /= sizeof Letters - 1)
        suffix.push_back(Letters[bits % (sizeof Letters - 1)]);
    return suffix;
}

// Turns writing past the page cache on or off for `fd`; false when the file system refuses it.
bool SetDirect(int fd, bool on) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return false;
    return ::fcntl(fd, F_SETFL, on ? flags | O_DIRECT : flags & ~O_DIRECT) == 0;
}

// Writes a whole table from its start, past the page cache while `direct` holds and the pieces
// are aligned, buffered from the first piece that is not (the tail) or that the file system
// refuses; short writes are retried.
class TTableWriter {
public:
    TTableWriter(int fd, const std::uint8_t* base, bool direct, const TSaveCalls& calls,
                 const std::filesystem::path& shown)
        : fd_(fd), base_(base), direct_(direct), calls_(calls), shown_(shown) {}

    bool Direct() const { return direct_; }

    void Write(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            std::size_t piece = size;
            if (direct_) {
                piece = size / DirectAlign * DirectAlign;
                if (piece == 0 || static_cast<std::size_t>(data - base_) % DirectAlign != 0) {
                    Buffered();
                    piece = size;
                }
            }
            const ssize_t n = calls_.Write(fd_, data, piece);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EINVAL && direct_) {
                    Buffered();
                    continue;
                }
                throw TIOError(TFileOp::Write, shown_, errno);
            }
            if (n == 0) throw TIOError(TFileOp::Write, shown_, ENOSPC);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    }

private:
    void Buffered() {
        direct_ = false;
        SetDirect(fd_, false);
    }

    int fd_;
    const std::uint8_t* base_;
    bool direct_;
    const TSaveCalls& calls_;
    const std::filesystem::path& shown_;
};

// The bytes that can still be written in the open folder `dir` by this user: statvfs's blocks
// available to unprivileged users; unlimited when the file system cannot say.
std::uint64_t FreeSpaceOf(int dir) {
    struct statvfs fs {};
    if (::fstatvfs(dir, &fs) != 0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace

std::uint64_t FileSizeLimit() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

bool IsTemporaryName(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + "." + TemporaryMarker;
    if (name.size() != prefix.size() + TemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

TSaveTarget::TSaveTarget(const std::filesystem::path& path, TSaveCalls calls) : path_(path), calls_(std::move(calls)) {
    Resolve();
    Lock();
    try {
        RemoveStale();
        const std::uint64_t needed = static_cast<std::uint64_t>(PositionCount);
        // The old file's blocks are freed only by the rename, so the whole file must fit beside it.
        const std::uint64_t available = FreeSpaceOf(folder_.fd);
        if (available < needed) throw TIOError(TNoSpace{path_, needed, available});
        if (const std::uint64_t limit = FileSizeLimit(); limit < needed) throw TIOError(TFileSizeLimit{path_, needed, limit});
        std::string tmp;
        TFd probe{CreateTemporary(tmp)};
        ::unlinkat(folder_.fd, tmp.c_str(), 0);
    } catch (...) {
        ::unlinkat(folder_.fd, lockName_.c_str(), 0);
        ::close(lockFd_);
        throw;
    }
}

TSaveTarget::~TSaveTarget() {
    // Unlinked while still locked: a build that opened the old name finds, once it holds the
    // lock, that the name no longer leads to its file, and tries again.
    ::unlinkat(folder_.fd, lockName_.c_str(), 0);
    ::close(lockFd_);
}

void TSaveTarget::Resolve() {
    if (path_.empty()) throw TIOError(TFileOp::Create, path_, ENOENT);
    // A link to a file not yet made is followed like one to a file, so that the first build
    // creates the file where the link says, if the link may be followed at all.
    TFollowedPath at = FollowPath(path_, TFileOp::Create);
    if (at.ThroughProc) throw TIOError(TProcLinkTarget{path_});
    real_ = at.Path;
    name_ = at.Name;
    folder_ = std::move(at.Folder);
    folderId_ = FolderIdOf(folder_.fd);
    struct stat file {};
    if (::fstatat(folder_.fd, name_.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        throw TIOError(TFileOp::Create, path_, errno);
    }
    const TFileKind kind = KindOfMode(file.st_mode);
    if (kind != TFileKind::Regular) throw TIOError(TNotAFile{TFileOp::Create, path_, kind});
    existed_ = true;
    // The rename at the end of the build would fail (or, for root, replace a file of someone
    // else's): found now, before the build.
    struct stat dir {};
    if (::fstat(folder_.fd, &dir) == 0 && !MayReplaceIn(file, dir, ::geteuid()))
        throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Database, TFileOp::Replace, real_, file.st_uid, TFileKind::Regular,
                            real_.parent_path(), path_});
}

void TSaveTarget::Lock() {
    lockName_ = Hidden(name_, "lock");
    const std::filesystem::path lockPath = real_.parent_path() / lockName_;
    for (;;) {
        // Only a lock file of this user's is used (and removed afterwards); anything else in its
        // place is named before the build instead of failing as "cannot create".
        struct stat st {};
        if (::fstatat(folder_.fd, lockName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()))
            throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Lock, TFileOp::Lock, lockPath, st.st_uid,
                                KindOfMode(st.st_mode), real_.parent_path(), path_});
        TFd fd{::openat(folder_.fd, lockName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (fd.fd < 0) throw TIOError(TFileOp::Create, path_, errno);
        if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) throw TIOError(TTargetBusy{path_});
            throw TIOError(TFileOp::Lock, path_, errno);
        }
        struct stat held {}, named {};
        if (::fstat(fd.fd, &held) != 0) throw TIOError(TFileOp::Lock, path_, errno);
        // Another user may have put a file there between the look above and the open: it is
        // neither locked for long nor removed afterwards.
        if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid())
            throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Lock, TFileOp::Lock, lockPath, held.st_uid,
                                KindOfMode(held.st_mode), real_.parent_path(), path_});
        if (::fstatat(folder_.fd, lockName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            lockFd_ = fd.Release();
            return;
        }
    }
}

void TSaveTarget::RemoveStale() {
    // Every save of this target holds the lock, so a temporary file found now belongs to a save
    // that was killed. Only this user's regular files of exactly the temporary form go. A folder
    // that may be searched but not listed keeps what it has.
    const int listed = ::openat(folder_.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* dir = ::fdopendir(listed);
    if (dir == nullptr) {
        ::close(listed);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name, name_)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(folder_.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::unlinkat(folder_.fd, name.c_str(), 0) == 0) ++staleRemoved_;
    }
}

void TSaveTarget::CheckStillThere() const {
    try {
        const TFollowedPath now = FollowPath(path_, TFileOp::Replace);
        if (!now.ThroughProc && now.Name == name_ && FolderIdOf(now.Folder.fd) == folderId_) return;
    } catch (const TIOError& e) {
        // A path that cannot be walked any more leads elsewhere just as well; a process out of
        // descriptors or memory says nothing about the path.
        if (e.Error() == EMFILE || e.Error() == ENFILE || e.Error() == ENOMEM) throw;
    } catch (const std::filesystem::filesystem_error&) {
        // The working folder of a relative path is gone.
    }
    throw TIOError(TTargetMoved{path_});
}

int TSaveTarget::CreateTemporary(std::string& name) const {
    for (int attempt = 0;; ++attempt) {
        name = Hidden(name_, TemporaryMarker + RandomSuffix());
        const int fd = ::openat(folder_.fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST || attempt == 100) throw TIOError(TFileOp::Create, path_, errno);
    }
}

bool TSaveTarget::Write(int fd, const TBuf& table, const std::function<bool()>& cancelled) const {
    const std::uint8_t* data = table.Data();
    // The table is allocated in whole huge pages, so past the page cache it is written straight
    // from its own memory; a file system without direct writes (or an odd table) is written
    // buffered, as before.
    const bool direct =
        calls_.Direct && reinterpret_cast<std::uintptr_t>(data) % DirectAlign == 0 && SetDirect(fd, true);
    TTableWriter writer(fd, data, direct, calls_, path_);
    const auto total = static_cast<std::size_t>(PositionCount);
    for (std::size_t done = 0; done < total; done += SaveBlock) {
        if (cancelled && cancelled()) return false;
        const std::size_t size = std::min(SaveBlock, total - done);
        writer.Write(data + done, size);
        // Buffered, the block starts its way to the disk at once, so the disk works while the
        // next blocks are copied and the flush below waits for the last few only (measured: the
        // save's write and flush together some 0.025 s shorter). Advice only: the flush still
        // reports every failure. A direct write has already reached the disk.
        if (!writer.Direct())
            ::sync_file_range(fd, static_cast<off_t>(done), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
    }
    return true;
}

bool TSaveTarget::Save(const TBuf& table, const std::function<bool()>& cancelled) {
    CheckStillThere();
    std::string tmp;
    TFd fd{CreateTemporary(tmp)};
    try {
        if (!Write(fd.fd, table, cancelled)) {
            ::unlinkat(folder_.fd, tmp.c_str(), 0);
            return false;
        }
        if (calls_.Flush(fd.fd) != 0) throw TIOError(TFileOp::Flush, path_, errno);
        // The temporary starts private to its owner; the database is readable like any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.fd, 0666 & ~mask) != 0) throw TIOError(TFileOp::SetPermissions, path_, errno);
        if (calls_.Close(fd.Release()) != 0) throw TIOError(TFileOp::Close, path_, errno);
        if (cancelled && cancelled()) {
            ::unlinkat(folder_.fd, tmp.c_str(), 0);
            return false;
        }
        // The rename goes into the held folder whatever the path now says; a path that leads
        // elsewhere is reported instead of leaving the file where the user would not find it.
        CheckStillThere();
        if (calls_.Rename(folder_.fd, tmp.c_str(), name_.c_str()) != 0) throw TIOError(TFileOp::Replace, path_, errno);
    } catch (...) {
        ::unlinkat(folder_.fd, tmp.c_str(), 0);
        throw;
    }
    // Make the rename itself durable; a failure here cannot undo the complete file.
    TFd dir{::openat(folder_.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

void SaveBase(const TBuf& table, const std::filesystem::path& path) {
    TSaveTarget target(path);
    target.Save(table);
}

}  // namespace kvorlan
