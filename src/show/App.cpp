// The program's entry: options, the scenes' start-up work, then the host's
// menu, window and loop; the build steps the host runs before the first
// frame.
#include "show/App.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/IdleMemory.h"
#include "host/Host.h"
#include "show/ShowOffset.h"
#include "show/ShowState.h"

namespace {
// Where the show stands once every scene is built: its offset, the window
// size the scenes were built for, the shots' buffer and the capture.
void finishBuild(ShowState& s) {
    const Options& o = s.options;
    std::array<double, kSceneCount> playSeconds{};
    for (int i = 0; i < kSceneCount; ++i) playSeconds[i] = s.scenes[i]->duration;
    s.showOffset = sceneStartInShow(playSeconds, o.fromScene);
    s.width = hostWindowWidth();
    s.height = hostWindowHeight();
    if (s.shots) s.shots->prepare(s.width, s.height);
    if (!o.captureFile.empty()) {
        const double left = std::max(0.0, kShowSeconds - s.showOffset);
        const double total = o.until ? std::min(*o.until, left) : left;
        if (!hostCaptureBegin(o.captureFile, s.width, s.height, o.fixedStepFps, s.showOffset, total)) {
            shutdownAndExit(2);
        }
        s.capturing = true;
    }
}
}  // namespace

bool buildStep() {
    ShowState& s = show();
    const int step = s.buildSteps++;
    if (step == 0) {
        std::cout << "Please wait." << std::endl;
        return true;
    }
    // The scenes from the last to the first: the first scene's builder must
    // draw the random numbers and set the shader that the show starts with.
    if (step <= kSceneCount) {
        const int i = kSceneCount - step;
        s.scenes[i] = sceneBuilders[i]();
        releaseIdleMemory();  // the builder's temporary images
        std::cout << "... " << std::flush;
        markConsoleLineOpen();
        return true;
    }
    if (step == kSceneCount + 1) finishBuild(s);
    return false;
}

namespace {
int playShow(Options options, double programStart) {
    ShowState& s = show();
    s.options = std::move(options);
    const Options& o = s.options;
    if (!o.captureFile.empty() && !hostCanCapture(o.captureFile)) return 2;
    if (o.fixedStepFps > 0.0) useFixedStepClock(o.fixedStepFps);
    if (o.stats) {
        s.stats = std::make_unique<FrameStats>(1u << 16);
        s.stats->markProgramStart(programStart);
    }
    if (!o.shots.empty()) s.shots = std::make_unique<ShotTaker>(o.shots);

    // Start-up: the scenes' pure computing goes to a second core now, while
    // this thread waits for the menu key, the window and the driver.
    prepareScenes();

    return hostRun(HostWindowRequest{o.mode, o.width, o.height},
                   HostCallbacks{buildStep, displayFrame, onKey, shutdownAndExit});
}
}  // namespace

int runShow(int argc, char** argv) {
    const double programStart = wallSeconds();
    keepLargeBlocksApart();
    ParsedOptions parsed = parseOptions(argc, argv);
    if (parsed.exitStatus) return *parsed.exitStatus;
    return playShow(std::move(parsed.options), programStart);
}

int runShowWith(Options options) {
    const double programStart = wallSeconds();
    keepLargeBlocksApart();
    return playShow(std::move(options), programStart);
}
