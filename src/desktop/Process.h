// The desktop process's own start and end: the standard descriptors, the
// stop signals, and the note that the process is ending, which hostExit (the
// one way out that every ending takes) sets too.
#pragma once

#include <csignal>

// Set by the stop-signal handlers (SIGINT, SIGTERM): the host then ends the
// show in order wherever it stands (the menu, the build, the frame loop).
extern volatile std::sig_atomic_t interruptRequested;

// Gives each of descriptors 0, 1 and 2 that is closed /dev/null, so that no
// file opened later (the X connection above all) takes its number and
// receives console output. Call first thing.
void openMissingStandardDescriptors();

// SIGINT and SIGTERM only note the signal (`interruptRequested`, and a byte
// on stopSignalDescriptor) and interrupt what waits.
void catchStopSignals();

// Becomes readable once a stop signal is noted (-1 before catchStopSignals):
// a wait for input waits on it too, since the signal may be delivered to
// another of the process's threads and interrupt nothing on this one.
int stopSignalDescriptor();

// The exit status for a show ended by the noted stop signal: 128 + its number.
int stopSignalExitStatus(int noted);

// Notes that the process is ending whenever std::exit runs from now on, even
// when a library calls it. Exit handlers run last-registered first, so call
// this after glutInit: the note is then taken before GLUT's own clean-up
// closes the window.
void noteEndingAtExit();

// True once the process has begun to end; window callbacks that GLUT runs
// while it tears down must then do nothing.
bool processEnding();
