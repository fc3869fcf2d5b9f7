// Velmorante: a self-running real-time audiovisual show, on Windows.
#include <windows.h>

#include <string>
#include <vector>

#include "base/DataFiles.h"
#include "scenes/SceneTable.h"
#include "show/App.h"
#include "windows/InstalledData.h"
#include "windows/Process.h"
#include "windows/Utf8.h"

// The wide entry point: the words come as Windows has them, and are UTF-8
// from here on.
int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    catchStopEvents();
    setInstalledDataFolder(executableFolder());
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.push_back(utf8(argv[i]));
    std::vector<char*> showArgv;
    for (auto& word : words) showArgv.push_back(word.data());
    showArgv.push_back(nullptr);
    return runShow(static_cast<int>(words.size()), showArgv.data(), showScenes());
}
