// Velmorante: a self-running real-time audiovisual show, on the desktop.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/DataFiles.h"
#include "desktop/InstalledData.h"
#include "desktop/Process.h"
#include "desktop/XOptions.h"
#include "scenes/SceneTable.h"
#include "show/App.h"

int main(int argc, char** argv) {
    openMissingStandardDescriptors();
    catchStopSignals();
    setInstalledDataFolder(installedDataFolder());
    // The X options are the window's; the show reads the rest.
    std::vector<std::string> words;
    if (!takeXOptions(argc, argv, words)) return 2;
    // Before anything is read or written: the launcher's show keeps its logs
    // and overrides out of the folder it happens to start in (the home folder).
    if (std::find(words.begin() + 1, words.end(), kOwnFolderOption) != words.end()) {
        std::string error;
        if (!enterOwnFolder(error)) {
            std::cerr << "velmorante: " << kOwnFolderOption << ": " << error << '\n';
            return 1;
        }
    }
    std::vector<char*> showArgv;
    for (auto& word : words) showArgv.push_back(word.data());
    showArgv.push_back(nullptr);
    return runShow(static_cast<int>(words.size()), showArgv.data(), showScenes());
}
