// The runtime's process-wide state, shared by the start-up code and the frame
// loop. Everything lives on the GLUT thread.
#pragma once

#include <array>
#include <csignal>
#include <memory>

#include "runtime/Audio.h"
#include "runtime/Options.h"
#include "runtime/Scene.h"
#include "runtime/Shots.h"
#include "runtime/Stats.h"
#include "scenes/SceneTable.h"

class Capture;

struct ShowState {
    Options options;
    std::array<std::unique_ptr<Scene>, kSceneCount> scenes;
    int sceneIndex = 0;
    int frameCount = 0;                 // frames completed; 0 before the first
    Scene* currentScene = nullptr;      // for 't'; null until the first frame
    AudioStream musicStream = 0;
    TimePoint showStart = 0;            // when the first scene played started
    double showOffset = 0.0;            // where that scene begins in the show (--from)
    int width = 0;                      // the window the scenes were built for
    int height = 0;

    std::unique_ptr<ShotTaker> shots;   // null without --shot
    std::unique_ptr<FrameStats> stats;  // null without --stats
    std::unique_ptr<Capture> capture;   // null without --capture
    double lastFrameWall = 0.0;
    int lastFrameScene = 0;
    bool consoleLineOpen = false;       // the scene dots left a line unfinished
};

ShowState& show();

// Set by the stop-signal handlers (SIGINT, SIGTERM); the frame loop then
// ends the show in order.
extern volatile std::sig_atomic_t interruptRequested;

// Starts a fresh console line if the dots left one open.
void freshConsoleLine();

void displayFrame();
void onKey(unsigned char key, int x, int y);
void onWindowClose();
// The orderly exit: finishes a capture, frees the audio, destroys the six
// scenes in index order and ends the process with `status`.
[[noreturn]] void shutdownAndExit(int status = 0);
