// The desktop host's window: the console menu, the GLUT window or game mode,
// GLEW, the callbacks and the GLUT main loop.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/ConsoleLine.h"
#include "desktop/Capture.h"
#include "desktop/ConsoleKey.h"
#include "desktop/Presented.h"
#include "desktop/Process.h"
#include "desktop/XOptions.h"
#include "host/Host.h"

namespace {
HostCallbacks callbacks{};
bool frontBufferProbed = false;

int askDisplayMode() {
    std::cout << "[1] Fullscreen\n[2] 1024x720 Windowed\n[3] 640x480 Windowed\n" << std::flush;
    return readConsoleKey();
}

void openWindow(int width, int height, int x, int y) {
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    glutCreateWindow("Velmorante");
}

// Game mode at the screen's size; where the display cannot switch modes, a
// full-screen window of the same size instead.
void enterFullScreen() {
    const int w = glutGet(GLUT_SCREEN_WIDTH);
    const int h = glutGet(GLUT_SCREEN_HEIGHT);
    std::cout << w << ' ' << h << '\n';
    char mode[64];
    std::snprintf(mode, sizeof mode, "%dx%d:16@72", w, h);
    glutGameModeString(mode);
    if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE) && glutEnterGameMode() > 0 &&
        glutGameModeGet(GLUT_GAME_MODE_ACTIVE)) {
        return;
    }
    std::cout << "Game mode " << mode << " is not available; using a full-screen window." << std::endl;
    openWindow(w, h, 0, 0);
    glutFullScreen();
}

// A size asked for must fit on the screen: what lies outside it cannot be
// read back.
bool sizeFitsScreen(const char* option, int width, int height) {
    const int sw = glutGet(GLUT_SCREEN_WIDTH);
    const int sh = glutGet(GLUT_SCREEN_HEIGHT);
    if (width <= sw && height <= sh) return true;
    std::cerr << "velmorante: " << option << ": " << width << 'x' << height << " is larger than the screen (" << sw
              << 'x' << sh << ")\n";
    return false;
}

// The window of the mode's key ('2', and any other key or the end of input:
// 1024 x 720), of --size, or of -geometry. GLUT has read -geometry already
// but would count "-" offsets from a window of its own guess, so the
// program places the window itself. False after one line on stderr.
bool openWindowFor(int key, const HostWindowRequest& request, const Geometry& geometry) {
    int width = key == '3' ? 640 : 1024;
    int height = key == '3' ? 480 : 720;
    const char* sizeOption = request.width > 0 ? "--size" : geometry.size ? "-geometry" : nullptr;
    if (request.width > 0) {
        width = request.width;
        height = request.height;
    } else if (geometry.size) {
        width = geometry.width;
        height = geometry.height;
    }
    if (sizeOption != nullptr && !sizeFitsScreen(sizeOption, width, height)) return false;
    int x = 50;
    int y = 50;
    if (geometry.position) {
        const int sw = glutGet(GLUT_SCREEN_WIDTH);
        const int sh = glutGet(GLUT_SCREEN_HEIGHT);
        geometryCorner(geometry, width, height, sw, sh, x, y);
        // A window wholly off the screen is never drawn, so the show would stand still.
        if (x >= sw || y >= sh || x + width <= 0 || y + height <= 0) {
            std::cerr << "velmorante: -geometry: a " << width << 'x' << height << " window at " << x << ',' << y
                      << " lies outside the screen (" << sw << 'x' << sh << ")\n";
            return false;
        }
    }
    openWindow(width, height, x, y);
    return true;
}

// glutInit takes the program's name and the X options it understands; the
// program's own options are not its business.
void initGlut(const std::string& programName, const std::vector<std::string>& glutArguments) {
    std::vector<char*> args = {const_cast<char*>(programName.c_str())};
    for (const auto& word : glutArguments) args.push_back(const_cast<char*>(word.c_str()));
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    glutInit(&count, args.data());
}

// A noted stop signal ends the show in order wherever it stands: at the
// menu (no window yet, nothing built), between build steps, between frames.
void endIfStopRequested() {
    if (!interruptRequested) return;
    freshConsoleLine();
    std::cerr << "velmorante: " << (interruptRequested == SIGTERM ? "terminated" : "interrupted")
              << "; ending the show in order\n";
    callbacks.end(stopSignalExitStatus(interruptRequested));
}

// freeglut calls no display callback for a window that is not visible
// (unmapped, iconified), but calls this one on every pass of its loop.
void idle() {
    endIfStopRequested();
    glutPostRedisplay();
}

void display() {
    endIfStopRequested();
    // The probe presents a frame of its own, so it needs the mapped window
    // that only the first display callback is sure to have.
    if (!frontBufferProbed) {
        probeFrontBuffer();
        frontBufferProbed = true;
    }
    // A paused show draws nothing: the loop rests instead of spinning.
    if (!callbacks.frame()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void keyboard(unsigned char key, int, int) { callbacks.key(key); }

void special(int key, int, int) {
    switch (key) {
    case GLUT_KEY_LEFT:
        callbacks.key(kHostKeyLeft);
        break;
    case GLUT_KEY_RIGHT:
        callbacks.key(kHostKeyRight);
        break;
    case GLUT_KEY_HOME:
        callbacks.key(kHostKeyHome);
        break;
    case GLUT_KEY_PAGE_UP:
        callbacks.key(kHostKeyPageUp);
        break;
    case GLUT_KEY_PAGE_DOWN:
        callbacks.key(kHostKeyPageDown);
        break;
    default:
        break;
    }
}

// GLUT's exit-time clean-up closes the window too, from inside std::exit:
// only a close by the user may start the exit.
void windowClosed() {
    if (!processEnding()) callbacks.end(0);
}
}  // namespace

bool hostCanCapture(const std::string& file) { return Capture::check(file); }

int hostRun(const HostWindowRequest& request, const HostCallbacks& show) {
    callbacks = show;
    const int key = request.mode != 0 ? '0' + request.mode : askDisplayMode();
    endIfStopRequested();

    const XOptions& x = keptXOptions();
    initGlut(x.programName, x.glutArguments);
    noteEndingAtExit();
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    if (key == '1' && request.width == 0) {
        enterFullScreen();
    } else if (!openWindowFor(key, request, x.geometry)) {
        return 2;
    }

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) throw std::runtime_error("glewInit failed");
    if (!GLEW_ARB_vertex_array_object) std::cout << "ARB_vertex_array_object not available." << std::endl;
    glutSetCursor(GLUT_CURSOR_NONE);

    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutIdleFunc(idle);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCloseFunc(windowClosed);

    do {
        endIfStopRequested();
    } while (callbacks.buildStep());
    endIfStopRequested();
    glutMainLoop();
    // Only reached if the window went away without the close callback.
    callbacks.end(0);
    return 0;
}

int hostWindowWidth() { return glutGet(GLUT_WINDOW_WIDTH); }

int hostWindowHeight() { return glutGet(GLUT_WINDOW_HEIGHT); }

void hostPresent(bool keepCopy, void (*overlay)()) {
    if (overlay != nullptr) {
        keepFrameUnderOverlay(hostWindowWidth(), hostWindowHeight());
        overlay();
    } else {
        if (keepCopy) {
            keepPresentedFrame(hostWindowWidth(), hostWindowHeight());
        } else {
            forgetPresentedFrame();
        }
        prepareToKeepPresentedFrames();
    }
    glutSwapBuffers();
}

bool hostPresentKept(void (*overlay)()) {
    if (!restoreKeptFrame()) return false;
    overlay();
    glutSwapBuffers();
    return true;
}
