// The runtime's process-wide state, shared by the start-up code and the frame
// loop. Everything lives on the host's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "scenes/Scene.h"
#include "scenes/SceneEntry.h"
#include "show/FrameGrid.h"
#include "show/Options.h"
#include "show/PlayerDisplay.h"
#include "show/Shots.h"
#include "show/Stats.h"

struct LoadFailure;

struct ShowState {
    Options options;
    SceneList table;  // what the host handed over: the scenes in play order
    std::vector<std::unique_ptr<Scene>> scenes;  // one per table entry, built or gone
    // The generator's state before each scene's build and after the last,
    // so that a scene built again is built as the first time.
    std::vector<std::uint32_t> randomBeforeBuild;
    std::uint32_t randomAfterBuild = 1;
    FrameGrid grid;  // the whole run's frames at the run's step (60 FPS in real time)
    int sceneIndex = 0;
    int frameCount = 0;                 // frames completed; 0 before the first
    Scene* currentScene = nullptr;      // for 't'; null until the first frame
    std::int64_t firstFrame = 0;        // the grid's frame played first (--from)
    double showOffset = 0.0;            // where it lies in the show, in seconds
    TimePoint showStart = 0;            // the clock in the first frame played
    TimePoint showOrigin = 0;           // the clock where the whole show begins
    std::int64_t untilFrame = -1;       // --until SCENE@SECONDS: the first frame not played
    bool paused = false;                // the player's pause: no frame is drawn
    bool drawWhilePaused = false;       // a seek while paused shows its frame once
    bool shownFrameKept = false;        // the frame shown last stays readable (hostPresent's keepCopy)
    float lastShowSeconds = 0.0f;       // show time of the frame shown last
    int width = 0;                      // the window the scenes were built for
    int height = 0;
    int buildSteps = 0;                 // build steps taken so far
    // A run from a later moment plays the frames before it in the build's
    // last steps: the share played so far (-1 without such a replay), and
    // once all are, the clock waits at firstFrame's moment.
    double replayShare = -1.0;
    bool firstFrameReached = false;

    std::unique_ptr<ShotTaker> shots;   // null without --shot
    std::unique_ptr<FrameStats> stats;  // null without --stats
    bool capturing = false;             // --capture: the host encodes every frame
    std::unique_ptr<PlayerDisplay> display;  // the --player's line; null without --player
    double (*wallClock)() = wallSeconds;  // what --stats times frames by (a test's own clock in tests)
};

ShowState& show();

// One step of the build: "Please wait.", then one scene of the table from the
// last to the first, then what the frame loop needs, then for a run from a
// later moment a part of the frames before it. False once all is done.
bool buildStep();
// Builds scene `index` (again) as the first build did.
void buildScene(ShowState& s, int index);
// Draws and presents one frame, or while paused shows the last one again
// under the player's fading line; false when it showed nothing (paused).
bool displayFrame();
void onKey(int key);
// Makes scene `index` the one playing, started now.
void startScene(ShowState& s, int index);
// The scene drawn last finished in this frame: the next one starts now.
// False if it was the last.
bool moveToNextScene(ShowState& s);
// The orderly exit: finishes a capture, stops the soundtrack, destroys the
// scenes still held (a finished one goes at its scene change) in index order
// and ends the process with `status`.
[[noreturn]] void shutdownAndExit(int status = 0);
// A loader's failure while building, drawing or seeking (a scene built
// again reads its files again): its message, then the orderly end with
// status 1.
[[noreturn]] void endAfterLoadFailure(const LoadFailure& failure);
