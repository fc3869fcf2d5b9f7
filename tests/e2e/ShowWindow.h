// Finding the show's window on the X display, for tests that talk to it as
// a user or a window manager would.
#pragma once

#include <X11/Xlib.h>

#include <string>

// The first window below `root` with this title and size, or 0. Tests give
// their show a size no other test uses, since several shows may have windows
// open on the same display at once.
Window findShowWindow(Display* display, Window root, const char* title, int width, int height);

// Waits (up to about two minutes) until the log at `logPath` shows the scenes
// built and the window titled "Velmorante" of this size exists; 0 if it never
// does.
Window waitForShowWindow(Display* display, const std::string& logPath, int width, int height);

// Gives the show's window the focus and presses and releases `key` there
// (XTest events, as a keyboard would).
void pressKey(Display* display, Window window, KeySym key);
