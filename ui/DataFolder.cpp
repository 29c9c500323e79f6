#include "DataFolder.h"

namespace kvorlan {

// Not Qt's own lookup: it takes a relative XDG_DATA_HOME as it stands, into the working
// directory, and without HOME looks in "//.local/share", where the tool looks elsewhere.
std::filesystem::path WindowDataDir() { return UserDataDir(); }

}  // namespace kvorlan
