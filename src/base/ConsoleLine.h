// The console line that the build's dots leave unfinished: whoever prints a
// line of their own afterwards ends it first.
#pragma once

// Notes that the console line has been left open.
void markConsoleLineOpen();

// Starts a fresh console line if one was left open.
void freshConsoleLine();
