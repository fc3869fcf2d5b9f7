// --watch on Windows: a change notification on each watched file's folder,
// looked at with a zero wait from the frame callback; when one has fired,
// the folder's watched files' last-write times say which were saved.
#include <windows.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"
#include "windows/Utf8.h"

namespace {
struct WatchedFile {
    std::string path;  // as given
    std::wstring widePath;
    FILETIME written{};
};

struct Folder {
    HANDLE change = INVALID_HANDLE_VALUE;
    std::vector<WatchedFile> files;
};

std::map<std::wstring, Folder>& folders() {
    static std::map<std::wstring, Folder> all;
    return all;
}

// A file's folder; a bare name is in the working directory.
std::wstring folderOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return L".";
    return wide(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

// The file's last-write time, or zero if it cannot be read (being replaced).
FILETIME lastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return FILETIME{};
    return data.ftLastWriteTime;
}

bool sameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}
}  // namespace

bool hostWatchFile(const std::string& path) {
    const std::wstring folderName = folderOf(path);
    Folder& folder = folders()[folderName];
    for (const WatchedFile& file : folder.files) {
        if (file.path == path) return true;
    }
    if (folder.change == INVALID_HANDLE_VALUE) {
        // Last-write changes cover a save in place, name changes a new
        // file renamed over the old one.
        folder.change = FindFirstChangeNotificationW(folderName.c_str(), FALSE,
                                                     FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME);
        if (folder.change == INVALID_HANDLE_VALUE) {
            std::cerr << "velmorante: --watch: cannot watch the folder of " << path << " (error " << GetLastError()
                      << ")\n";
            folders().erase(folderName);
            return false;
        }
    }
    WatchedFile file{path, wide(path), {}};
    file.written = lastWritten(file.widePath);
    folder.files.push_back(std::move(file));
    return true;
}

std::vector<std::string> hostSavedFiles() {
    std::vector<std::string> saved;
    for (auto& [name, folder] : folders()) {
        if (WaitForSingleObject(folder.change, 0) != WAIT_OBJECT_0) continue;
        FindNextChangeNotification(folder.change);
        for (WatchedFile& file : folder.files) {
            const FILETIME written = lastWritten(file.widePath);
            // Mid-replacement the file may be missing: its new time comes
            // with the rename's own notification.
            if (written.dwLowDateTime == 0 && written.dwHighDateTime == 0) continue;
            if (sameTime(written, file.written)) continue;
            file.written = written;
            saved.push_back(file.path);
        }
    }
    return saved;
}
