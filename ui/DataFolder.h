#pragma once
// The user's data folder as the window finds it through Qt.

#include <filesystem>

namespace kvorlan {

// QStandardPaths' writable GenericDataLocation with the folder "kvorlan" in it: the AppDataLocation
// of the application "kvorlan" without an organisation, the same folder that UserDataDir computes
// for kvorlan-cli. Not created here.
std::filesystem::path WindowDataDir();

// Creates `dir` and its missing parents; a folder it creates itself is private to the user, as the
// XDG rules ask of data folders. Throws std::filesystem::filesystem_error.
void CreateDataDir(const std::filesystem::path& dir);

}  // namespace kvorlan
