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
// folder need not exist.
std::filesystem::path UserDataDir();

}  // namespace kvorlan
