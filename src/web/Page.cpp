// Calls from the program to its page. The page may lack a handler (a bare
// test page): then nothing happens.
#include "web/Page.h"

#include <emscripten.h>

EM_JS(void, pageSetStateJs, (const char* state), {
    if (Module.onShowState) Module.onShowState(UTF8ToString(state));
});

EM_JS(void, pageEndedJs, (int status), {
    if (Module.onShowEnded) Module.onShowEnded(status);
});

EM_JS(void, pageReplayProgressJs, (double share, double seconds), {
    if (Module.onReplayProgress) Module.onReplayProgress(share, seconds);
});

EM_JS(void, pageFullScreenJs, (), {
    if (Module.onFullScreen) Module.onFullScreen();
});

EM_JS(int, pageScreenWidthJs, (), { return screen.width; });

EM_JS(int, pageScreenHeightJs, (), { return screen.height; });

void pageSetState(const char* state) { pageSetStateJs(state); }

void pageEnded(int status) { pageEndedJs(status); }

int pageScreenWidth() { return pageScreenWidthJs(); }

int pageScreenHeight() { return pageScreenHeightJs(); }

void pageFullScreen() { pageFullScreenJs(); }

void pageReplayProgress(double share, double seconds) { pageReplayProgressJs(share, seconds); }
