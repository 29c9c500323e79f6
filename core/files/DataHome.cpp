/*
 * Finds the user's data folder from the environment or the account entry, and creates it with
 * private permissions when it is missing.
 */
#include "files/DataHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kvorlan {

namespace {

// The user's home folder: HOME, else the home field of the user's account entry.
std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return "/";
}

}  // namespace

std::filesystem::path UserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path base =
        xdg != nullptr && *xdg == '/' ? std::filesystem::path(xdg) : HomeDir() / ".local" / "share";
    return base / DataFolderName;
}

void CreateDataDir(const std::filesystem::path& dir) {
    if (std::filesystem::is_directory(dir)) return;
    std::filesystem::create_directories(dir.parent_path());
    // False when another process made the folder in the meantime; its permissions are then left as
    // they are.
    if (std::filesystem::create_directory(dir)) std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

void CreateDataDirFor(const std::filesystem::path& file) {
    const std::filesystem::path dir = UserDataDir();
    // Compared as text with . and .. folded away, so a path that reaches the folder through a
    // symbolic link does not match.
    if (std::filesystem::absolute(file).lexically_normal().parent_path() == dir.lexically_normal()) CreateDataDir(dir);
}

}  // namespace kvorlan
