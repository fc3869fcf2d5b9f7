// Velmorante: a self-running real-time audiovisual show, on Windows.
#include <windows.h>

#include <string>
#include <vector>

#include "base/DataFiles.h"
#include "host/Host.h"
#include "scenes/SceneTable.h"
#include "show/App.h"
#include "windows/InstalledData.h"
#include "windows/Process.h"
#include "windows/Utf8.h"

namespace {
struct Arguments {
    int argc;
    char** argv;
};

int playShow(const Arguments& arguments) {
    catchStopEvents();
    setInstalledDataFolder(executableFolder());
    return runShow(arguments.argc, arguments.argv, showScenes());
}

DWORD WINAPI showThread(void* arguments) { hostExit(playShow(*static_cast<const Arguments*>(arguments))); }
}  // namespace

// The wide entry point: the words come as Windows has them, and are UTF-8
// from here on.
int wmain(int argc, wchar_t** argv) {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.push_back(utf8(argv[i]));
    std::vector<char*> showArgv;
    for (auto& word : words) showArgv.push_back(word.data());
    showArgv.push_back(nullptr);
    Arguments arguments{static_cast<int>(words.size()), showArgv.data()};

    // Under Wine a Ctrl+C reaches the process as a Unix signal, taken on
    // this first thread, and the handler starts the console's control
    // thread from inside it: had it interrupted the C library's allocator
    // (which the GL driver calls all the time), it would wait for the
    // allocator's lock forever. So the show plays on a thread of its own and
    // this one only sleeps, holding nothing; the show's end ends the process.
    if (CreateThread(nullptr, 0, showThread, &arguments, 0, nullptr) == nullptr) return playShow(arguments);
    for (;;) Sleep(INFINITE);
}
