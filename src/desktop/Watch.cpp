// --watch on Linux: inotify on the watched files' folders, read without
// waiting from the frame callback.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"

namespace {
// A file's folder and name; a bare name is in the working directory.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

struct Watcher {
    int fd = -1;
    std::map<int, std::string> folders;                             // by watch descriptor
    std::map<std::pair<std::string, std::string>, std::string> files;  // (folder, name) -> path as given
};

Watcher& watcher() {
    static Watcher w;
    return w;
}
}  // namespace

bool hostWatchFile(const std::string& path) {
    Watcher& w = watcher();
    const auto place = splitPath(path);
    if (w.files.count(place) > 0) return true;
    if (w.fd < 0) {
        w.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (w.fd < 0) {
            std::cerr << "velmorante: --watch: cannot watch files: " << std::strerror(errno) << '\n';
            return false;
        }
    }
    // An editor that saves by writing a new file and renaming it over the
    // old one is seen only in the folder: the old file's own watch would
    // stay with a file no longer there.
    const int folder = inotify_add_watch(w.fd, place.first.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    if (folder < 0) {
        std::cerr << "velmorante: --watch: cannot watch " << place.first << ": " << std::strerror(errno) << '\n';
        return false;
    }
    w.folders[folder] = place.first;
    w.files[place] = path;
    return true;
}

std::vector<std::string> hostSavedFiles() {
    Watcher& w = watcher();
    std::vector<std::string> saved;
    if (w.fd < 0) return saved;
    alignas(inotify_event) char buffer[16384];
    std::set<std::string> seen;
    for (;;) {
        const ssize_t length = read(w.fd, buffer, sizeof buffer);
        if (length <= 0) break;  // EAGAIN: nothing more now
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0) continue;
            const auto folder = w.folders.find(event->wd);
            if (folder == w.folders.end()) continue;
            const auto file = w.files.find({folder->second, std::string(event->name)});
            if (file != w.files.end() && seen.insert(file->second).second) saved.push_back(file->second);
        }
    }
    return saved;
}
