// Finding the show's window on the X display.
#include "ShowWindow.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

// Depth-first search that tests `root` itself before its children, so the first match in tree
// order ends it. The title must be equal, not just contained; a window with the right title but
// another size is passed over and its children are still searched.
Window findShowWindow(Display* display, Window root, const char* title, int width, int height) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name != nullptr) {
        const bool match = std::string(name) == title;
        XFree(name);
        XWindowAttributes attributes{};
        if (match && XGetWindowAttributes(display, root, &attributes) && attributes.width == width &&
            attributes.height == height) {
            return root;
        }
    }
    Window parent = 0, rootReturn = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        found = findShowWindow(display, children[i], title, width, height);
    }
    // The list belongs to the caller of XQueryTree and is null for a window without children.
    if (children != nullptr) XFree(children);
    return found;
}

Window waitForShowWindow(Display* display, const std::string& logPath, int width, int height) {
    for (int i = 0; i < 1200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Read afresh each round; a log that does not exist yet reads as empty and costs one more
        // 100 ms wait.
        std::ifstream in(logPath);
        std::stringstream log;
        log << in.rdbuf();
        if (log.str().find("... ... ... ... ... ... ") == std::string::npos) continue;
        const Window window = findShowWindow(display, DefaultRootWindow(display), "Velmorante", width, height);
        if (window != 0) return window;
    }
    return 0;
}

void pressKey(Display* display, Window window, KeySym key) {
    // Keys go to the focused window; the show's window takes the focus first.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    // XTest sends keycodes, which depend on the server's keyboard mapping.
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    // Sends the requests without waiting for their effect, so callers must wait for the show's
    // answer themselves.
    XFlush(display);
}
