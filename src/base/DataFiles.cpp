// The working directory, then the installed data folder.
#include "base/DataFiles.h"

#include <filesystem>
#include <system_error>

namespace {
std::string& installedFolder() {
    static std::string folder;
    return folder;
}

// Names are UTF-8 inside the program on every platform; a path made from a
// plain string would take the system's code page where that is not UTF-8
// (Windows), and lose every other character.
std::filesystem::path utf8Path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
}  // namespace

void setInstalledDataFolder(const std::string& folder) { installedFolder() = folder; }

std::string dataFilePath(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(utf8Path(name), error) || installedFolder().empty()) return name;
    if (!fs::is_directory(utf8Path(installedFolder()), error)) return name;
    const std::u8string joined = (utf8Path(installedFolder()) / utf8Path(name)).u8string();
    return std::string(joined.begin(), joined.end());
}
