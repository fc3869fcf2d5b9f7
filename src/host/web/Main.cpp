// Velmorante in a web browser. The page hands over its URL parameters as the
// program's arguments ("name=value" each); they are checked by the desktop's
// rules and become its command line. A bad one ends the show before it
// starts, with one line naming it.
#include <emscripten.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/web/Page.h"
#include "host/web/Parameters.h"
#include "scenes/SceneTable.h"
#include "show/App.h"
#include "show/ShowState.h"

int main(int argc, char** argv) {
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const SceneList& scenes = showScenes();
    const auto words = parseWebParameters(parameters, static_cast<int>(scenes.size()), error);
    if (!words) {
        std::cerr << "velmorante: URL parameter " << error << std::endl;
        pageEnded(2);
        return 2;
    }
    mkdir("/shots", 0755);
    std::vector<std::string> command = {"velmorante"};
    command.insert(command.end(), words->arguments.begin(), words->arguments.end());
    std::vector<char*> commandArgv;
    for (auto& word : command) commandArgv.push_back(word.data());
    commandArgv.push_back(nullptr);
    const int status = runShow(static_cast<int>(command.size()), commandArgv.data(), scenes);
    if (status != 0) pageEnded(status);
    return status;
}

// What the page shows and tests read: frames presented so far and the scene
// now playing.
extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteFrameCount() { return show().frameCount; }

extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteSceneIndex() { return show().sceneIndex; }
