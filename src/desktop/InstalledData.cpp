// The data folder beside the executable's folder, from /proc/self/exe.
#include "desktop/InstalledData.h"

#include <filesystem>
#include <system_error>

std::string installedDataFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return (exe.parent_path().parent_path() / "share" / "velmorante").string();
}
