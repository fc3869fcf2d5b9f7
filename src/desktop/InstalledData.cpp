// The data folder beside the executable's folder, from /proc/self/exe, and
// the launched show's own folder.
#include "desktop/InstalledData.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string installedDataFolder() {
    std::error_code error;
    // The error_code overload reports a failed read through `error` instead of throwing, and the
    // caller then gets an empty string.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    // The first parent_path drops the program's name, the second its folder: /opt/v/games/show
    // gives /opt/v/share/velmorante.
    return (exe.parent_path().parent_path() / "share" / "velmorante").string();
}

std::string ownFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && fs::path(state).is_absolute()) return (fs::path(state) / "velmorante").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && fs::path(home).is_absolute()) {
        return (fs::path(home) / ".local" / "state" / "velmorante").string();
    }
    return {};
}

bool enterOwnFolder(std::string& error) {
    const std::string folder = ownFolder();
    if (folder.empty()) {
        error = "no folder of its own: neither XDG_STATE_HOME nor HOME names an absolute folder";
        return false;
    }
    std::error_code code;
    fs::create_directories(folder, code);
    // Skipped after a failed create, so `code` still holds that first error for the message below.
    // A folder that already exists is no error for create_directories.
    if (!code) fs::current_path(folder, code);
    if (code) {
        error = "cannot work in " + folder + ": " + code.message();
        return false;
    }
    return true;
}
