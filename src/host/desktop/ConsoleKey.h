// One key from the console, without echo and without waiting for Enter.
#pragma once

// On a terminal the key is read in raw mode (echo and line editing off, the
// terminal restored afterwards, also on Ctrl-C); otherwise one byte is read
// from standard input. Returns the byte, or -1 at the end of input.
int readConsoleKey();
