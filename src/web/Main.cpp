// Velmorante in a web browser. The page hands over its URL parameters as the
// program's arguments ("name=value" each); the show's option rules read them
// onto its options. A bad one ends the show before it starts, with one line
// naming it.
#include <emscripten.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "scenes/SceneTable.h"
#include "show/App.h"
#include "show/ShowState.h"
#include "web/Page.h"
#include "web/Parameters.h"

int main(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    const SceneList& scenes = showScenes();
    Options options;
    std::string error;
    if (!readWebParameters(parameters, static_cast<int>(scenes.size()), options, error)) {
        std::cerr << "velmorante: URL parameter " << error << std::endl;
        pageEnded(2);
        return 2;
    }
    mkdir(kShotsFolder, 0755);
    const int status = runShowWith(std::move(options), scenes);
    if (status != 0) pageEnded(status);
    return status;
}

// What the page shows and tests read: frames presented so far and the scene
// now playing.
extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteFrameCount() { return show().frameCount; }

extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteSceneIndex() { return show().sceneIndex; }
