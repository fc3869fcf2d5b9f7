// The process's own start and end: the standard descriptors, the stop
// signals, and one way out that every ending takes.
#pragma once

// Gives each of descriptors 0, 1 and 2 that is closed /dev/null, so that no
// file opened later (the X connection above all) takes its number and
// receives console output. Call first thing.
void openMissingStandardDescriptors();

// SIGINT and SIGTERM only note the signal (`interruptRequested`); the frame
// loop then ends the show in order.
void catchStopSignals();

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

// Notes that the process is ending, for an orderly exit that has cleaning
// up to do before it calls endProcess.
void markProcessEnding();

// Every deliberate end goes through here: note the ending, then exit.
[[noreturn]] void endProcess(int status);
