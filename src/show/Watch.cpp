// Saved files into the running show: programs built again in place, scenes
// built again and sought back to.
#include "show/Watch.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/DataFiles.h"
#include "base/LoadFailure.h"
#include "gpu/Shader.h"
#include "gpu/TextGlyphs.h"
#include "host/Host.h"
#include "show/Player.h"
#include "textures/JpegImage.h"

namespace {
std::size_t filesHanded = 0;  // the first dataFilesRead() the host watches

void handNewFilesToHost() {
    if (dataFilesReadCount() == filesHanded) return;
    const std::vector<DataFileRead> reads = dataFilesRead();
    for (; filesHanded < reads.size(); ++filesHanded) hostWatchFile(reads[filesHanded].path);
}

std::string fileName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string scenesText(const std::vector<int>& scenes) {
    if (scenes.empty()) return "no scene";
    std::ostringstream text;
    text << (scenes.size() == 1 ? "scene " : "scenes ");
    std::vector<int> sorted = scenes;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) text << (i > 0 ? ", " : "") << sorted[i];
    return text.str();
}

// The frame on screen while paused; the one drawn next while playing.
std::int64_t frameNow(const ShowState& s) {
    if (clockSource() == ClockSource::FixedStep) {
        const std::int64_t next = fixedStepFrame();
        return s.paused ? std::max<std::int64_t>(next - 1, 0) : next;
    }
    return s.grid.frameAtShowSeconds(playerTime());
}

struct Reload {
    bool taken = false;         // the show now holds the saved file
    bool sceneRebuilt = false;  // the scene playing must be built again
    std::string what;           // for the console line: "(...)"
};

// Every program alive built from `path`, built again from its files; each
// pair's failure is printed once and its programs go on as they were.
Reload reloadShaderFile(const std::string& path) {
    Reload reload;
    int programs = 0;
    bool vertex = false;
    std::set<std::pair<std::string, std::string>> failed;
    for (Shader* shader : fileBuiltShaders()) {
        const bool asVertex = shader->vertexPath() == path;
        if (!asVertex && shader->fragmentPath() != path) continue;
        vertex = asVertex;
        const std::pair<std::string, std::string> pair{shader->vertexPath(), shader->fragmentPath()};
        if (failed.count(pair) > 0) continue;
        std::string failure;
        if (shader->reloadFiles(failure)) {
            ++programs;
            continue;
        }
        failed.insert(pair);
        freshConsoleLine();
        std::cout << failure << "The last good program goes on drawing.\n" << std::flush;
    }
    if (!failed.empty()) return reload;
    reload.taken = true;
    std::ostringstream what;
    what << (vertex ? "vertex" : "fragment") << " shader, " << programs << (programs == 1 ? " program" : " programs")
         << ", " << scenesText(scenesReading(path));
    if (programs == 0) what << " built again later";
    reload.what = what.str();
    return reload;
}

// A picture or the glyph file: read first, so that a broken one leaves the
// scenes as they are; then the scenes that read it are built again.
Reload reloadSceneFile(ShowState& s, const std::string& path) {
    Reload reload;
    const bool glyphs = path == dataFilePath(kGlyphFile);
    if (glyphs) {
        std::string error;
        if (!reloadGlyphSet(error)) {
            freshConsoleLine();
            std::cerr << "velmorante: " << error << "; the glyphs stay as they were\n";
            return reload;
        }
    } else {
        try {
            if (loadJpegImage(path).empty()) {
                freshConsoleLine();
                std::cerr << "\nvelmorante: " << path << " gives no picture; its scenes stay as they were\n";
                return reload;
            }
        } catch (const LoadFailure& failure) {
            freshConsoleLine();
            std::cerr << failure.what() << "velmorante: its scenes stay as they were\n";
            return reload;
        }
    }
    const std::vector<int> readers = scenesReading(path);
    for (const int i : readers) {
        auto& scene = s.scenes[static_cast<std::size_t>(i)];
        if (!scene) continue;
        if (i == s.sceneIndex) {
            reload.sceneRebuilt = true;  // the seek builds it
            continue;
        }
        scene.reset();
        // A scene to come is ready again at once; one played is built when a seek needs it.
        if (i > s.sceneIndex) buildScene(s, i);
    }
    reload.taken = true;
    reload.what = std::string(glyphs ? "glyphs" : "picture") + ", " + scenesText(readers) + " built again";
    return reload;
}
}  // namespace

void reloadSavedFiles(ShowState& s) {
    handNewFilesToHost();
    if (s.frameCount == 0) return;
    const std::vector<std::string> saved = hostSavedFiles();
    if (saved.empty()) return;
    for (const std::string& path : saved) {
        const double start = wallSeconds();
        const Reload reload = knownShaderFile(path) ? reloadShaderFile(path) : reloadSceneFile(s, path);
        if (!reload.taken) continue;
        const double loaded = wallSeconds();
        // Paused, the frame on screen is drawn again from the moment's
        // state; playing, only a scene built again needs the seek.
        const bool seek = reload.sceneRebuilt || s.paused;
        if (seek) playerSeekFrame(frameNow(s));
        const auto ms = [](double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); };
        freshConsoleLine();
        std::cout << "Reloaded " << fileName(path) << " (" << reload.what << ") in " << ms(loaded - start) << " ms";
        if (seek) std::cout << ", the moment replayed in " << ms(wallSeconds() - loaded) << " ms";
        std::cout << std::endl;
    }
}
