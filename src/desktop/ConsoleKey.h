// One key from the console, without echo and without waiting for Enter.
#pragma once

// On a terminal the key is read in raw mode (echo and line editing off, the
// terminal restored afterwards, also on a signal that ends the process);
// otherwise one byte is read from standard input. Returns the byte, or -1 at
// the end of input or once a stop signal is noted (interruptRequested): the
// caller then ends the show.
int readConsoleKey();
