// The working directory, then the installed data folder.
#include "base/DataFiles.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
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

namespace {
// Loaders run on the host's thread today; the lock keeps a worker that
// reads a file one day from tearing the list.
std::mutex readsLock;
std::vector<DataFileRead> reads;
int reader = kNoSceneReading;
}  // namespace

void setDataFileReader(int scene) {
    const std::lock_guard<std::mutex> hold(readsLock);
    reader = scene;
}

void noteDataFileRead(const std::string& path) {
    const std::lock_guard<std::mutex> hold(readsLock);
    auto read = std::find_if(reads.begin(), reads.end(), [&](const DataFileRead& r) { return r.path == path; });
    if (read == reads.end()) read = reads.insert(reads.end(), DataFileRead{path, {}});
    if (reader != kNoSceneReading && std::find(read->scenes.begin(), read->scenes.end(), reader) == read->scenes.end()) {
        read->scenes.push_back(reader);
    }
}

std::vector<DataFileRead> dataFilesRead() {
    const std::lock_guard<std::mutex> hold(readsLock);
    return reads;
}

std::size_t dataFilesReadCount() {
    const std::lock_guard<std::mutex> hold(readsLock);
    return reads.size();
}

std::vector<int> scenesReading(const std::string& path) {
    const std::lock_guard<std::mutex> hold(readsLock);
    for (const DataFileRead& read : reads) {
        if (read.path == path) return read.scenes;
    }
    return {};
}
