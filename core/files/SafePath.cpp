#include "files/SafePath.h"

#include <fcntl.h>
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

// True when the folder `dir` lies on the proc file system, whose links to descriptors and process
// folders the kernel follows by what they are, not by their text.
bool OnProc(int dir) {
    struct statfs fs {};
    return ::fstatfs(dir, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The components of `path`, relative to where the walk starts: "/" for an absolute path, the
// working directory for any other.
// Split at the slashes of the text itself, as iterating over the path's relative part does
// (runs of slashes count as one, a trailing one leaves an empty last name), without the path's
// parse of every element.
std::deque<std::string> Components(const std::filesystem::path& path) {
    const std::string& text = path.native();
    std::deque<std::string> parts;
    std::size_t at = text.find_first_not_of('/');
    while (at != std::string::npos) {
        const std::size_t end = text.find('/', at);
        if (end == std::string::npos) {
            parts.push_back(text.substr(at));
            break;
        }
        parts.push_back(text.substr(at, end - at));
        at = text.find_first_not_of('/', end);
        if (at == std::string::npos) parts.emplace_back();
    }
    return parts;
}

// Opens the folder `name` within `dir` as a walk holds it: never through a link (one swapped in
// since the look fails with ENOTDIR), searchable without being readable.
int OpenFolderAt(int dir, const char* name) {
    return ::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The text of the link `name` in `dir`. Throws TIOError(op, path, ...).
std::string LinkText(int dir, const std::string& name, TFileOp op, const std::filesystem::path& path) {
    std::vector<char> to(static_cast<std::size_t>(PATH_MAX) + 1);
    const ssize_t n = ::readlinkat(dir, name.c_str(), to.data(), to.size());
    if (n < 0) throw TIOError(op, path, errno);
    if (static_cast<std::size_t>(n) >= to.size()) throw TIOError(op, path, ENAMETOOLONG);
    return std::string(to.data(), static_cast<std::size_t>(n));
}

// How a folder reached through the /proc link `link` is named in messages: the link's text when
// it is a path (a working folder's), else the link itself ("/proc/self/fd/3").
std::filesystem::path ProcFolderName(const std::filesystem::path& link, const std::string& text) {
    return !text.empty() && text[0] == '/' ? std::filesystem::path(text) : link;
}

}  // namespace

bool MayFollowLink(const struct stat& link, const struct stat& dir, uid_t uid) {
    return link.st_uid == uid || !(Sticky(dir) && WritableByAll(dir)) || link.st_uid == dir.st_uid;
}

bool MayReplaceIn(const struct stat& file, const struct stat& dir, uid_t uid) {
    return !Sticky(dir) || file.st_uid == uid || dir.st_uid == uid;
}

std::string UserText(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    const std::string number = "uid " + std::to_string(uid);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return number;
    return std::string(found->pw_name) + " (" + number + ")";
}

TFollowedPath FollowPath(const std::filesystem::path& path, TFileOp op) {
    TFollowedPath result;
    std::deque<std::string> rest = Components(path);
    std::filesystem::path done = path.is_absolute() ? std::filesystem::path("/") : std::filesystem::current_path();
    TFd dir{::open(path.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) throw TIOError(op, path, errno);
    int links = 0;
    const auto enter = [&](const char* name, const std::filesystem::path& shown) {
        TFd next{OpenFolderAt(dir.fd, name)};
        if (next.fd < 0) throw TIOError(op, path, errno == ELOOP ? ENOTDIR : errno);
        dir = std::move(next);
        done = shown;
    };
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            enter("..", done.parent_path());
            continue;
        }
        if (!rest.empty()) {
            // A folder that is no link opens as the walk holds it at the first try; whatever else
            // lies there (a link, a file, nothing, a folder that may not be entered) fails to, and
            // is looked at below.
            TFd folder{OpenFolderAt(dir.fd, name.c_str())};
            if (folder.fd >= 0) {
                dir = std::move(folder);
                done /= name;
                continue;
            }
        }
        const std::filesystem::path next = done / name;
        struct stat st {};
        if (::fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int err = errno;
            if (err == EACCES) throw TIOError(TClosedFolder{done, path, err});
            if (err == ENOENT && rest.empty()) {
                result.Path = next;
                result.Folder = std::move(dir);
                result.Name = name;
                return result;
            }
            throw TIOError(op, path, err);
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > MaxLinks) throw TIOError(op, path, ELOOP);
            struct stat folder {};
            if (::fstat(dir.fd, &folder) != 0) throw TIOError(op, path, errno);
            if (!MayFollowLink(st, folder, ::geteuid()))
                throw TIOError(TFileInTheWay{TFileInTheWay::TWhat::Link, op, next, st.st_uid, TFileKind::Link, done, path});
            result.ViaLink = true;
            if (OnProc(dir.fd)) {
                // The link's text ("pipe:[...]", a deleted file's old name) need not be a path:
                // the kernel follows it to the object itself.
                if (rest.empty()) {
                    result.Path = next;
                    result.Exists = ::fstatat(dir.fd, name.c_str(), &st, 0) == 0;
                    result.Folder = std::move(dir);
                    result.Name = name;
                    result.ThroughProc = true;
                    return result;
                }
                const std::string text = LinkText(dir.fd, name, op, path);
                TFd to{::openat(dir.fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
                if (to.fd < 0) throw TIOError(op, path, errno);
                dir = std::move(to);
                done = ProcFolderName(next, text);
                continue;
            }
            const std::filesystem::path target(LinkText(dir.fd, name, op, path));
            if (target.is_absolute()) enter("/", "/");
            const std::deque<std::string> parts = Components(target);
            rest.insert(rest.begin(), parts.begin(), parts.end());
            continue;
        }
        if (rest.empty()) {
            result.Path = next;
            result.Exists = true;
            result.Folder = std::move(dir);
            result.Name = name;
            return result;
        }
        if (!S_ISDIR(st.st_mode)) throw TIOError(op, path, ENOTDIR);
        enter(name.c_str(), next);
    }
    // The path ends in a folder named by "/", "." or "..".
    result.Path = done;
    result.Exists = true;
    result.Folder = std::move(dir);
    result.Name.assign(1, '.');  // not = ".": GCC 12 misreads that copy under -Wrestrict
    return result;
}

TFolderId FolderIdOf(int folder) {
    struct stat st {};
    if (::fstat(folder, &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

}  // namespace kvorlan
