// The browser as the show's host: the page's menu, a WebGL 2 canvas through
// Emscripten's GLUT, the build steps with the page painted between them, the
// frame loop on the browser's animation frames, and the page told of every
// change of state.
#include "host/Host.h"

#include <GL/glew.h>
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>

#include "show/Player.h"
#include "show/ShowState.h"
#include "web/Audio.h"
#include "web/Page.h"
#include "web/Presented.h"
#include "web/SoundtrackClock.h"

namespace {
HostCallbacks callbacks{};
bool windowChosen = false;
// A real-time show that has ended keeps the program alive, so that "Play
// again" can start it from the beginning without loading the page again.
bool endedAlive = false;

// Keys are handed over from a timer rather than from GLUT's own listener:
// a key that ends the show unwinds through its caller, which only the
// runtime's callback wrappers expect.
void deliverKey(void* key) { callbacks.key(static_cast<int>(reinterpret_cast<std::uintptr_t>(key))); }

void onGlutKey(unsigned char key, int, int) {
    emscripten_async_call(deliverKey, reinterpret_cast<void*>(static_cast<std::uintptr_t>(key)), 0);
}

// The browser paces the frames: a paused show simply draws none, and the
// first frame waits for the music to be able to play with it.
void frame() {
    if (show().frameCount == 0) {
        if (soundtrackWaits()) return;
        startAtSoundtrack();
    }
    followSoundtrack();
    callbacks.frame();
    soundtrackFrameEnded();
}

void buildStep(void*);

// One animation frame lets the page paint the dots so far, then the timer
// runs the next step.
EM_BOOL afterPaint(double, void*) {
    emscripten_async_call(buildStep, nullptr, 0);
    return EM_FALSE;
}

void buildStep(void*) {
    if (callbacks.buildStep()) {
        const ShowState& s = show();
        if (s.replayShare >= 0.0) pageReplayProgress(s.replayShare, s.showOffset);
        emscripten_request_animation_frame(afterPaint, nullptr);
        return;
    }
    // The music starts once a run from a later moment stands there, as the
    // desktop's does: the first frame waits for it, then only draws.
    pageSetState("playing");
    startSoundtrackAhead(show().showOffset);
    emscripten_set_main_loop(frame, 0, EM_FALSE);
}

// The canvas for the mode: the mode's size, or for full screen the screen's.
void openWindow(int mode) {
    int width = mode == 3 ? 640 : 1024;
    int height = mode == 3 ? 480 : 720;
    if (mode == 1) {
        width = pageScreenWidth();
        height = pageScreenHeight();
    }
    int argc = 1;
    char name[] = "velmorante";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    if (glutCreateWindow("Velmorante") == 0) {
        std::cerr << "velmorante: this browser gives the page no WebGL 2 context" << std::endl;
        hostExit(1);
    }
    // The click or key that chose the mode is the gesture a browser wants
    // before it goes full screen; the page goes there itself, so that it can
    // come back and fit the canvas to whatever space it has.
    if (mode == 1) pageFullScreen();
    glutSetCursor(GLUT_CURSOR_NONE);
    glutKeyboardFunc(onGlutKey);
    pageSetState("building");
    emscripten_request_animation_frame(afterPaint, nullptr);
}
}  // namespace

// The page's menu answers here (a click on a button, or a key 1, 2 or 3).
extern "C" EMSCRIPTEN_KEEPALIVE void velmoranteChooseMode(int mode) {
    if (windowChosen) return;
    windowChosen = true;
    openWindow(mode == 1 || mode == 3 ? mode : 2);
}

bool hostCanCapture(const std::string&) {
    std::cerr << "velmorante: --capture: the browser cannot encode video" << std::endl;
    return false;
}

int hostRun(const HostWindowRequest& window, const HostCallbacks& show) {
    callbacks = show;
    if (window.mode != 0) {
        velmoranteChooseMode(window.mode);
    } else {
        pageSetState("menu");
    }
    // The page's events and animation frames drive everything from here.
    return 0;
}

int hostWindowWidth() { return glutGet(GLUT_WINDOW_WIDTH); }

int hostWindowHeight() { return glutGet(GLUT_WINDOW_HEIGHT); }

// The page has controls of its own: overlays are left undrawn.
void hostPresent(bool keepCopy, void (*)()) {
    // The browser shows the frame when this animation frame ends; only a
    // copy can be read back afterwards.
    if (keepCopy) {
        keepPresentedFrame(hostWindowWidth(), hostWindowHeight());
    } else {
        forgetPresentedFrame();
    }
}

bool hostPresentKept(void (*)()) { return false; }

void hostReadPixels(HostBuffer buffer, int width, int height, std::uint8_t* rgb) {
    readWindowPixels(buffer == HostBuffer::Front, width, height, rgb);
}

// The page's URL parameters are the show's own options.
const char* hostOptionsHelp() { return ""; }

bool hostCaptureBegin(const std::string&, int, int, double, double, double) { return false; }

bool hostCaptureFrame(double) { return false; }

bool hostCaptureEnd() { return true; }

[[noreturn]] void hostExit(int status) {
    emscripten_cancel_main_loop();
    std::cout << std::flush;
    std::cerr << std::flush;
    endedAlive = status == 0 && show().frameCount > 0 && show().options.fixedStepFps <= 0.0;
    pageEnded(status);
    // Unwinds to the browser's event loop; the page stays with its message.
    if (endedAlive) emscripten_exit_with_live_runtime();
    emscripten_force_exit(status);
    __builtin_unreachable();
}

extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteCanPlayAgain() { return endedAlive ? 1 : 0; }

// The scenes are built again as the first build made them, and the show and
// its soundtrack start from the beginning.
extern "C" EMSCRIPTEN_KEEPALIVE void velmorantePlayAgain() {
    if (!endedAlive) return;
    endedAlive = false;
    playerResume();
    playerSeek(0.0);
    hostAudioStart(kSoundtrackFile, 0.0);
    soundtrackFrameEnded();  // the time since the end is no hidden tab
    pageSetState("playing");
    emscripten_set_main_loop(frame, 0, EM_FALSE);
}
