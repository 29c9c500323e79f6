/*
 * Walks a path one component at a time and resolves symbolic links itself, so that each link met
 * on the way can be judged by its owner and its folder before it is followed. FollowPath drives
 * this: it splits the path, looks at each name with lstat, and puts a permitted link's own
 * components back in front of what remains. The caller gets the resolved path, which may name a
 * file not yet made, or an exception whose text is composed here. MayReplaceIn is a separate rule,
 * for a caller about to rename over an existing file.
 */
#include "SafePath.h"

#include <linux/magic.h>
#include <pwd.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <vector>

namespace kvorlan {

namespace {

// As many links as the system itself follows in one path before it gives up with ELOOP.
constexpr int MaxLinks = 40;

bool WritableByAll(const struct stat& dir) { return (dir.st_mode & S_IWOTH) != 0; }
bool Sticky(const struct stat& dir) { return (dir.st_mode & S_ISVTX) != 0; }

// Appended piece by piece: GCC 12 misreads `"\"" + std::string&&` as an overlapping copy.
std::string Quoted(const std::filesystem::path& path) {
    std::string text = "\"";
    text.append(path.string()).append("\"");
    return text;
}

std::string InTheWayText(TFileInTheWay::TWhat what, const std::filesystem::path& file, uid_t owner, TFileKind kind,
                         const std::filesystem::path& folder, const std::filesystem::path& target) {
    const std::string user = UserText(owner);
    switch (what) {
        case TFileInTheWay::TWhat::Link:
            return "the symbolic link " + Quoted(file) + " belongs to another user, " + user + ", in the shared folder " +
                   Quoted(folder) + ": it is not followed";
        case TFileInTheWay::TWhat::Lock:
            // Something other than a regular file is described by its kind, and its owner is named
            // only when that is another user.
            if (kind != TFileKind::Regular)
                return Quoted(file) + ", the place of the lock file of " + Quoted(target) + ", is " + FileKindName(kind) +
                       (owner == ::geteuid() ? std::string() : " of " + user);
            return "the lock file " + Quoted(file) + " of " + Quoted(target) + " belongs to another user, " + user +
                   ": a build of theirs holds it or left it behind";
        case TFileInTheWay::TWhat::Database:
            return Quoted(file) + " belongs to another user, " + user + ", in the sticky folder " + Quoted(folder) +
                   ", where only its owner may replace it";
    }
    return Quoted(file) + " is in the way";
}

// True when `dir` lies on the proc file system, whose links to descriptors and process folders
// the kernel follows by what they are, not by their text.
bool OnProc(const std::filesystem::path& dir) {
    struct statfs fs {};
    // A failed statfs counts as not on proc, so the link is then read by its text.
    return ::statfs(dir.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The components of `path` made absolute from the working directory.
std::deque<std::string> Components(const std::filesystem::path& path) {
    std::deque<std::string> parts;
    // ".." stays in the list, because its meaning depends on where a link before it leads; a
    // trailing slash yields an empty last part.
    for (const auto& part : path.is_absolute() ? path : std::filesystem::current_path() / path)
        if (part != "/") parts.push_back(part.string());
    return parts;
}

}  // namespace

bool MayFollowLink(const struct stat& link, const struct stat& dir, uid_t uid) {
    // In a root-owned folder of mode 1777, user 1000 may follow links of user 1000 and of root,
    // but not those of user 1001. With either mode bit missing, the owner does not matter.
    return link.st_uid == uid || !(Sticky(dir) && WritableByAll(dir)) || link.st_uid == dir.st_uid;
}

bool MayReplaceIn(const struct stat& file, const struct stat& dir, uid_t uid) {
    // True says nothing about write permission on the folder. Uid 0 gets no exception, so root is
    // refused where the kernel would let it through.
    return !Sticky(dir) || file.st_uid == uid || dir.st_uid == uid;
}

std::string UserText(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    const std::string number = "uid " + std::to_string(uid);
    // The strings of `entry` point into `buffer`, so the name is copied out before returning. A
    // failed lookup or an unknown user leaves just the number.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return number;
    return std::string(found->pw_name) + " (" + number + ")";
}

TFollowedPath FollowPath(const std::filesystem::path& path, TFileOp op) {
    TFollowedPath result;
    std::deque<std::string> rest = Components(path);
    // `done` is absolute and already free of links, and `rest` is still to be walked. For /a/l/x
    // with l -> ../b, `done` is /a when l is read, `rest` becomes "..", "b", "x", and the walk
    // ends at /b/x.
    std::filesystem::path done = "/";
    int links = 0;
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // Taking the textual parent is right only because `done` holds no links; the parent of
            // "/" is "/" itself.
            done = done.parent_path();
            continue;
        }
        const std::filesystem::path next = done / name;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            const int err = errno;
            if (err == EACCES) throw TClosedFolder(done, path, err);
            // Only the last component may be missing. A dangling link's target also ends here,
            // while "new/" fails because its empty last part is still in `rest`.
            if (err == ENOENT && rest.empty()) {
                result.Path = next;
                return result;
            }
            throw TIOError(op, path, err);
        }
        if (S_ISLNK(st.st_mode)) {
            // Counted over the whole walk, so a link to itself ends with ELOOP instead of looping
            // forever.
            if (++links > MaxLinks) throw TIOError(op, path, ELOOP);
            struct stat dir {};
            if (::stat(done.c_str(), &dir) != 0) throw TIOError(op, path, errno);
            if (!MayFollowLink(st, dir, ::geteuid()))
                throw TFileInTheWay(TFileInTheWay::TWhat::Link, op, next, st.st_uid, TFileKind::Link, done, path);
            if (OnProc(done)) {
                // The link's text ("pipe:[...]", a deleted file's old name) need not be a path.
                result.Path = next;
                for (const std::string& part : rest) result.Path /= part;
                // stat follows the link, so `st` now describes what it leads to.
                result.Exists = ::stat(result.Path.c_str(), &st) == 0;
                result.ViaLink = result.ThroughProc = true;
                return result;
            }
            std::vector<char> to(static_cast<std::size_t>(PATH_MAX) + 1);
            const ssize_t n = ::readlink(next.c_str(), to.data(), to.size());
            if (n < 0) throw TIOError(op, path, errno);
            // readlink cuts a long text silently and adds no terminator, so a completely filled
            // buffer is treated as too long.
            if (static_cast<std::size_t>(n) >= to.size()) throw TIOError(op, path, ENAMETOOLONG);
            const std::filesystem::path target(std::string(to.data(), static_cast<std::size_t>(n)));
            // A relative target continues from the link's own folder, which `done` still names
            // because `next` was not stored in it.
            if (target.is_absolute()) done = "/";
            std::vector<std::string> parts;
            for (const auto& part : target)
                if (part != "/") parts.push_back(part.string());
            rest.insert(rest.begin(), parts.begin(), parts.end());
            result.ViaLink = true;
            continue;
        }
        // The last component may be of any kind; "file/" is refused, as its empty last part is
        // still waiting.
        if (!rest.empty() && !S_ISDIR(st.st_mode)) throw TIOError(op, path, ENOTDIR);
        done = next;
    }
    result.Path = done;
    result.Exists = true;
    return result;
}

TFileInTheWay::TFileInTheWay(TWhat what, TFileOp op, const std::filesystem::path& file, uid_t owner, TFileKind kind,
                             const std::filesystem::path& folder, const std::filesystem::path& target)
    : TIOError(op, file, what == TWhat::Lock && kind == TFileKind::Directory ? EISDIR : EPERM,
               TMessage{InTheWayText(what, file, owner, kind, folder, target)}),
      what_(what),
      owner_(owner),
      kind_(kind),
      folder_(folder),
      target_(target) {}

// Can be true for a lock place taken by, say, this user's own directory.
bool TFileInTheWay::Own() const { return owner_ == ::geteuid(); }

TClosedFolder::TClosedFolder(const std::filesystem::path& folder, const std::filesystem::path& target, int err)
    : TIOError(TFileOp::Enter, folder, err,
               TMessage{"cannot enter the folder " + Quoted(folder) + " on the way to " + Quoted(target) + ": " +
                        std::strerror(err)}),
      target_(target) {}

}  // namespace kvorlan
