// The runtime's process-wide state, shared by the start-up code and the frame
// loop. Everything lives on the host's thread.
#pragma once

#include <memory>
#include <vector>

#include "scenes/Scene.h"
#include "scenes/SceneEntry.h"
#include "show/Options.h"
#include "show/Shots.h"
#include "show/Stats.h"

struct ShowState {
    Options options;
    SceneList table;  // what the host handed over: the scenes in play order
    std::vector<std::unique_ptr<Scene>> scenes;  // one per table entry, built or gone
    int sceneIndex = 0;
    int frameCount = 0;                 // frames completed; 0 before the first
    Scene* currentScene = nullptr;      // for 't'; null until the first frame
    TimePoint showStart = 0;            // when the first scene played started
    double showOffset = 0.0;            // where that scene begins in the show (--from)
    int width = 0;                      // the window the scenes were built for
    int height = 0;
    int buildSteps = 0;                 // build steps taken so far

    std::unique_ptr<ShotTaker> shots;   // null without --shot
    std::unique_ptr<FrameStats> stats;  // null without --stats
    bool capturing = false;             // --capture: the host encodes every frame
    double lastFrameWall = 0.0;
    int lastFrameScene = 0;
    double lastFrameSceneSeconds = 0.0;  // where the last frame drawn was in its scene
};

ShowState& show();

// One step of the build: "Please wait.", then one scene of the table from the
// last to the first, then what the frame loop needs. False once all is built.
bool buildStep();
void displayFrame();
void onKey(unsigned char key);
// The orderly exit: finishes a capture, stops the soundtrack, destroys the
// scenes still held (a finished one goes at its scene change) in index order
// and ends the process with `status`.
[[noreturn]] void shutdownAndExit(int status = 0);
