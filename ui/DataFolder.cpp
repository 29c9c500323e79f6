#include "DataFolder.h"

#include <QStandardPaths>

#include "DataHome.h"

namespace kvorlan {

std::filesystem::path WindowDataDir() {
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
           DataFolderName;
}

void CreateDataDir(const std::filesystem::path& dir) {
    if (std::filesystem::is_directory(dir)) return;
    std::filesystem::create_directories(dir.parent_path());
    if (std::filesystem::create_directory(dir)) std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

}  // namespace kvorlan
