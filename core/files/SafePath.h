#pragma once
// Following a path to a database file the way the kernel's link and sticky-folder protections
// would, whatever the machine's fs.protected_* settings: in a folder where anyone may create files
// (/tmp), a symbolic link or a file that another user planted is never followed or replaced.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "files/FileKind.h"
#include "files/IOError.h"

namespace kvorlan {

// The kernel's protected_symlinks rule: `uid` may follow the link `link` that lies in the folder
// `dir` when the link is its own, when the folder is not both sticky and writable by everyone,
// or when the link's owner also owns the folder.
bool MayFollowLink(const struct stat& link, const struct stat& dir, uid_t uid);

// The sticky folder rule: in a sticky folder only the owner of a file, or of the folder, may
// remove or replace it.
bool MayReplaceIn(const struct stat& file, const struct stat& dir, uid_t uid);

// The account name of `uid` and the number: "nobody (uid 65534)"; "uid 1234" without an entry.
std::string UserText(uid_t uid);

// Where a path led.
struct TFollowedPath {
    std::filesystem::path Path;  // absolute, without symbolic links, "." or "..", for messages
    bool Exists = false;         // something is there (else only its folder exists)
    bool ViaLink = false;        // at least one symbolic link was followed
    // The folder the walk reached, held open (O_PATH): what lies at Name in it is what the path
    // names, however the folders and links of the path string are changed afterwards.
    TFd Folder;
    // The last component within Folder: a name without '/', or "." when the path names a folder
    // by ".." or "/" itself.
    std::string Name;
    // Name is a link of /proc (a process's descriptor, its working folder), which only the kernel
    // can follow: it leads to an object the process already holds, not to a name, so reading
    // opens it following it and a save refuses it.
    bool ThroughProc = false;
};

// Follows `path` from the working directory, component by component and folder descriptor by
// folder descriptor, through every symbolic link that MayFollowLink allows for this process's
// user, to the object it names or, when only the last component is missing, to the place it
// would be created. A link of /proc on the way is followed by the kernel, and the walk goes on
// from the folder it leads to under the same rule. Throws TIOError: TFileInTheWay for a link that may not
// be followed, TClosedFolder for a folder on the way that may not be entered, and TFileFailure(op,
// path, errno) for a missing folder, a file used as a folder or too many links.
TFollowedPath FollowPath(const std::filesystem::path& path, TFileOp op);

// The identity (device and inode) of the open folder `folder`, for telling later whether a path
// still leads there; zero when it cannot be looked at.
struct TFolderId {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const TFolderId&) const = default;
};
TFolderId FolderIdOf(int folder);

}  // namespace kvorlan
