// The working directory, then the installed data folder.
#include "base/DataFiles.h"

#include <filesystem>
#include <system_error>

namespace {
std::string& installedFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void setInstalledDataFolder(const std::string& folder) { installedFolder() = folder; }

std::string dataFilePath(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(name, error) || installedFolder().empty()) return name;
    if (!fs::is_directory(installedFolder(), error)) return name;
    return (fs::path(installedFolder()) / name).string();
}
