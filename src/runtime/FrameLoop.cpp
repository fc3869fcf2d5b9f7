// The frame loop, the keys and the orderly exit.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdlib>
#include <iostream>

#include "gpu/DrawnPixels.h"
#include "gpu/FrontBuffer.h"
#include "runtime/Capture.h"
#include "runtime/Clock.h"
#include "runtime/IdleMemory.h"
#include "runtime/Process.h"
#include "runtime/ShowState.h"
#include "runtime/Timeline.h"

volatile std::sig_atomic_t interruptRequested = 0;

ShowState& show() {
    static ShowState state;
    return state;
}

void freshConsoleLine() {
    ShowState& s = show();
    if (s.consoleLineOpen) {
        std::cout << '\n';
        s.consoleLineOpen = false;
    }
}

namespace {
// The endings of scenes 2 to 5 read the last presented frame; before scene 2
// nobody does, so no copy is kept (the first one costs a shader compile, the
// rest a full-window copy a frame).
constexpr int kFirstSceneReadingPresentedFrame = 2;

void startFirstFrame(ShowState& s) {
    probeFrontBuffer();
    // A capture carries the soundtrack in the file; nothing plays live.
    if (!s.capture) {
        audioInit();
        s.musicStream = audioStreamCreateFile("Velmorante.mp3");
        audioChannelPlay(s.musicStream);
        audioChannelSeek(s.musicStream, s.showOffset);
    }
    s.sceneIndex = s.options.fromScene;
    Scene& first = *s.scenes[s.sceneIndex];
    first.start();
    s.showStart = first.startTime;
    s.currentScene = &first;
    if (s.stats) s.stats->markFirstFrame(wallSeconds());
}

void recordFrameTime(ShowState& s) {
    if (!s.stats) return;
    const double wall = wallSeconds();
    if (s.frameCount > 0) s.stats->record(s.lastFrameScene, wall - s.lastFrameWall);
    s.lastFrameWall = wall;
    s.lastFrameScene = s.sceneIndex;
}
}  // namespace

void displayFrame() {
    ShowState& s = show();
    if (interruptRequested) {
        freshConsoleLine();
        std::cerr << "velmorante: " << (interruptRequested == SIGTERM ? "terminated" : "interrupted")
                  << "; ending the show in order\n";
        shutdownAndExit(stopSignalExitStatus(interruptRequested));
    }
    if (s.frameCount == 0) startFirstFrame(s);
    recordFrameTime(s);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int drawnScene = s.sceneIndex;
    const float showSeconds = elapsedSeconds(s.showStart);
    const SceneFrame frame = playSceneFrame(*s.scenes[drawnScene]);
    // End-phase frames draw their picture with glDrawPixels.
    if (frame.sceneSeconds >= s.scenes[drawnScene]->duration) releaseDrawnPixelCopies();

    // The frame is drawn: pictures and the end of a bounded run come first.
    if (s.shots && !s.shots->takeDue(drawnScene, frame.sceneSeconds, showSeconds, glutGet(GLUT_WINDOW_WIDTH),
                                     glutGet(GLUT_WINDOW_HEIGHT))) {
        shutdownAndExit(2);
    }
    if (s.options.until && showSeconds >= *s.options.until) shutdownAndExit(0);

    if (frame.finished) {
        if (++s.sceneIndex == kSceneCount) shutdownAndExit(0);  // not presented
        releaseIdleMemory();  // what the last scene needed of the shader compiler
        s.scenes[s.sceneIndex]->start();
        s.currentScene = s.scenes[s.sceneIndex].get();
    }
    if (s.capture && !s.capture->addFrame(showSeconds)) shutdownAndExit(1);
    if (s.sceneIndex >= kFirstSceneReadingPresentedFrame) keepPresentedFrame(s.width, s.height);
    glutSwapBuffers();
    if (s.frameCount == 0) releaseIdleMemory();  // start-up's shaders are built
    ++s.frameCount;
    if (clockSource() == ClockSource::FixedStep) advanceFixedStepFrame();
}

void onKey(unsigned char key, int, int) {
    ShowState& s = show();
    switch (key) {
    case 27:
        shutdownAndExit(0);
    case 'r':
        std::cout << audioChannelGetPosition(s.musicStream) / 1000u << ' ' << std::flush;
        break;
    case 't':
        if (s.currentScene == nullptr) {
            std::cout << "Scene time elapsed: none yet, the show has not started" << std::endl;
        } else {
            std::cout << "Scene time elapsed: " << elapsedSeconds(s.currentScene->startTime) << std::endl;
        }
        break;
    default:
        break;
    }
}

// GLUT's exit-time clean-up closes the window too, from inside std::exit:
// only a close by the user may start the exit.
void onWindowClose() {
    if (!processEnding()) shutdownAndExit(0);
}

void shutdownAndExit(int status) {
    markProcessEnding();  // the scenes and the window go from here on
    ShowState& s = show();
    if (s.capture && !s.capture->finish() && status == 0) status = 1;
    audioFree();
    for (auto& scene : s.scenes) scene.reset();
    if (s.stats) {
        freshConsoleLine();
        s.stats->print(std::cout);
    }
    if (s.shots) s.shots->reportMissed();
    std::cout << std::flush;
    endProcess(status);
}
