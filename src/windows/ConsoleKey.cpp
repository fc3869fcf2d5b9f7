// One key from the console, without echo and without waiting for Enter.
#include "windows/ConsoleKey.h"

#include <windows.h>

#include "windows/Process.h"

namespace {
int readOneByte(HANDLE in) {
    if (stopRequested() != kStopNone) return -1;
    unsigned char c = 0;
    DWORD n = 0;
    if (!ReadFile(in, &c, 1, &n, nullptr) || n != 1) return -1;
    return stopRequested() != kStopNone ? -1 : c;
}

// Waits on the console and on the stop event at once; key releases, mouse
// and focus records are read and passed over.
int readConsoleRecord(HANDLE in) {
    const HANDLE waits[2] = {in, stopEventHandle()};
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return -1;
        if (stopRequested() != kStopNone) return -1;
        INPUT_RECORD record{};
        DWORD n = 0;
        if (!ReadConsoleInputW(in, &record, 1, &n)) return -1;
        if (n != 1 || record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const wchar_t c = record.Event.KeyEvent.uChar.UnicodeChar;
        if (c != 0) return c < 0x80 ? static_cast<int>(c) : '?';
    }
}
}  // namespace

int readConsoleKey() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return -1;
    DWORD saved = 0;
    if (!GetConsoleMode(in, &saved)) return readOneByte(in);
    // Ctrl+C stays with the control handler (processed input).
    SetConsoleMode(in, ENABLE_PROCESSED_INPUT);
    const int key = readConsoleRecord(in);
    SetConsoleMode(in, saved);
    return key;
}
