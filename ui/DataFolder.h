#pragma once
// The user's data folder as the window uses it.

#include <filesystem>

#include "files/DataHome.h"

namespace kvorlan {

// The user's data folder, UserDataDir: the folder that kvorlan-cli reads too, and the one Qt's
// AppDataLocation names for the application "kvorlan" whenever XDG_DATA_HOME and HOME are set
// as the XDG rules expect. Not created here.
std::filesystem::path WindowDataDir();

}  // namespace kvorlan
