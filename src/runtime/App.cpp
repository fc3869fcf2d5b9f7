// The program's entry: options, the console menu, the window or game mode,
// GLEW, the callbacks and the scene construction; then the GLUT main loop.
#include "runtime/App.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "runtime/Capture.h"
#include "runtime/Clock.h"
#include "runtime/ConsoleKey.h"
#include "runtime/Process.h"
#include "runtime/ShowState.h"

namespace {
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

// --size must fit on the screen: what lies outside it cannot be read back.
bool sizeFitsScreen(const Options& o) {
    const int sw = glutGet(GLUT_SCREEN_WIDTH);
    const int sh = glutGet(GLUT_SCREEN_HEIGHT);
    if (o.width <= sw && o.height <= sh) return true;
    std::cerr << "velmorante: --size: " << o.width << 'x' << o.height << " is larger than the screen (" << sw
              << 'x' << sh << ")\n";
    return false;
}
}  // namespace

int runShow(int argc, char** argv) {
    openMissingStandardDescriptors();
    catchStopSignals();
    const double programStart = wallSeconds();
    ParsedOptions parsed = parseOptions(argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    ShowState& s = show();
    s.options = std::move(parsed.options);
    const Options& o = s.options;
    if (!o.captureFile.empty() && !Capture::check(o.captureFile)) return 2;
    if (o.fixedStepFps > 0.0) useFixedStepClock(o.fixedStepFps);
    if (o.stats) {
        s.stats = std::make_unique<FrameStats>(1u << 16);
        s.stats->markProgramStart(programStart);
    }
    if (!o.shots.empty()) s.shots = std::make_unique<ShotTaker>(o.shots);

    // Start-up: the scenes' pure computing goes to a second core now, while
    // this thread waits for the menu key, the window and the driver.
    prepareScenes();

    const int key = o.mode != 0 ? '0' + o.mode : askDisplayMode();

    glutInit(&argc, argv);
    noteEndingAtExit();
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    if (o.width > 0) {
        if (!sizeFitsScreen(o)) return 2;
        openWindow(o.width, o.height, 50, 50);
    } else if (key == '1') {
        enterFullScreen();
    } else {
        // '2', and any other key or the end of input: 1024 x 720.
        openWindow(key == '3' ? 640 : 1024, key == '3' ? 480 : 720, 50, 50);
    }

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) throw std::runtime_error("glewInit failed");
    if (!GLEW_ARB_vertex_array_object) std::cout << "ARB_vertex_array_object not available." << std::endl;
    glutSetCursor(GLUT_CURSOR_NONE);

    glutDisplayFunc(displayFrame);
    glutKeyboardFunc(onKey);
    glutIdleFunc(glutPostRedisplay);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutCloseFunc(onWindowClose);

    std::cout << "Please wait." << std::endl;
    for (int i = kSceneCount - 1; i >= 0; --i) {
        s.scenes[i] = sceneBuilders[i]();
        std::cout << "... " << std::flush;
        s.consoleLineOpen = true;
    }
    s.width = glutGet(GLUT_WINDOW_WIDTH);
    s.height = glutGet(GLUT_WINDOW_HEIGHT);
    if (s.shots) s.shots->prepare(s.width, s.height);
    if (!o.captureFile.empty()) {
        s.capture = Capture::start(o.captureFile, s.width, s.height, o.fixedStepFps, o.until);
        if (!s.capture) shutdownAndExit(2);
    }

    glutMainLoop();
    // Only reached if the window went away without the close callback.
    shutdownAndExit(0);
}
