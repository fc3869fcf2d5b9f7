// The Windows process's own start and end: the console's stop events, the
// display mode put back, and the one way out that every ending takes.
#pragma once

#include <windows.h>

// The console event noted, for the host to end the show in order wherever
// it stands (the menu, the build, the frame loop); 0 before any.
enum StopEvent : int {
    kStopNone = 0,
    kStopInterrupt,  // Ctrl+C, Ctrl+Break
    kStopTerminate,  // the console closed, the user logging off, the machine shutting down
};
StopEvent stopRequested();

// Installs the console's control handler. Call first thing, on the thread
// that runs the show.
void catchStopEvents();

// Signalled once a stop is noted: waits for input wait on it too.
HANDLE stopEventHandle();

// The exit status of a show ended by `noted`: 130 for an interrupt and 143
// for the console closing, as the same ends give on Linux (128 + SIGINT,
// 128 + SIGTERM).
int stopExitStatus(StopEvent noted);

// What a display-mode change needs undone at every exit, a failure
// included: called once the mode is changed.
void restoreDisplayModeAtExit();
