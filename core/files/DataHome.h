#pragma once
// Where a user's own copy of the database lives, so that one build serves every later start from
// any folder: the program's folder in the user's data directory, as the XDG base directories name
// it and as Qt's AppDataLocation finds it for the window.

#include <filesystem>

namespace kvorlan {

// The folder's name inside the data directory; also the window's application name.
inline constexpr const char* DataFolderName = "kvorlan";

// ${XDG_DATA_HOME:-$HOME/.local/share}/kvorlan. An XDG_DATA_HOME that is empty or not absolute is
// ignored, as the XDG rules say; without HOME the home folder comes from the user database. The
// folder need not exist. The window and the terminal tool both use this one routine, so that
// they always name the same file.
std::filesystem::path UserDataDir();

// Creates `dir` and its missing parents; a folder it creates itself is private to the user, as the
// XDG rules ask of data folders. Throws std::filesystem::filesystem_error.
void CreateDataDir(const std::filesystem::path& dir);

// Creates the user's data folder (CreateDataDir) when `file` lies directly in it, so that a build
// into it works on an account that has never had one; any other file's folder is left alone.
void CreateDataDirFor(const std::filesystem::path& file);

}  // namespace kvorlan
