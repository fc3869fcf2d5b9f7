// The console's stop events and the one way out.
#include "windows/Process.h"

#include <atomic>
#include <cstdlib>

#include "host/Host.h"

namespace {
std::atomic<int> noted{kStopNone};
HANDLE stopEvent = nullptr;
HANDLE mainThread = nullptr;
std::atomic<bool> displayModeChanged{false};

void restoreDisplayMode() {
    if (displayModeChanged.exchange(false)) ChangeDisplaySettingsW(nullptr, 0);
}

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI onConsoleEvent(DWORD type) {
    const bool interrupt = type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT;
    int none = kStopNone;
    noted.compare_exchange_strong(none, interrupt ? kStopInterrupt : kStopTerminate);
    SetEvent(stopEvent);
    // A read of a pipe or file at the menu waits in ReadFile: cut it short.
    if (mainThread != nullptr) CancelSynchronousIo(mainThread);
    if (interrupt) return TRUE;
    // Windows ends the process as soon as this returns (at the latest after
    // a few seconds): hold it while the show ends in order on its own thread,
    // whose exit ends the process first.
    Sleep(INFINITE);
    return TRUE;
}
}  // namespace

StopEvent stopRequested() { return static_cast<StopEvent>(noted.load()); }

void catchStopEvents() {
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

HANDLE stopEventHandle() { return stopEvent; }

int stopExitStatus(StopEvent event) { return event == kStopTerminate ? 143 : 130; }

void restoreDisplayModeAtExit() {
    if (!displayModeChanged.exchange(true)) std::atexit(restoreDisplayMode);
}

// Every deliberate end: the display mode back first, then exit.
void hostExit(int status) {
    restoreDisplayMode();
    std::exit(status);
}
