// One key from the console, without echo and without waiting for Enter.
#pragma once

// From a console: the first character key pressed (echo and line input off
// meanwhile, the console's mode put back afterwards). From a file or a pipe:
// one byte. Returns it, or -1 at the end of input or once a stop is noted
// (stopRequested): the caller then ends the show.
int readConsoleKey();
