// The frame loop, the keys and the orderly exit.
#include <GL/glew.h>

#include <iostream>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/IdleMemory.h"
#include "host/Host.h"
#include "show/ShowState.h"
#include "show/Timeline.h"

ShowState& show() {
    static ShowState state;
    return state;
}

namespace {
// The endings of scenes 2 to 5 read the last presented frame; before scene 2
// nobody does, so no copy is kept (the first one costs a shader compile, the
// rest a full-window copy a frame).
constexpr int kFirstSceneReadingPresentedFrame = 2;

// Free pages go back to the system once a second at 60 frames a second:
// often enough to keep the peak down, seldom enough that the trims cost
// nothing a viewer sees.
constexpr int kFramesBetweenTrims = 60;

void startFirstFrame(ShowState& s) {
    // A capture carries the soundtrack in the file; nothing plays live.
    if (!s.capturing) hostAudioStart(kSoundtrackFile, s.showOffset);
    s.sceneIndex = s.options.fromScene;
    Scene& first = *s.scenes[static_cast<std::size_t>(s.sceneIndex)];
    first.start();
    s.showStart = first.startTime;
    s.currentScene = &first;
    if (s.stats) s.stats->markFirstFrame(wallSeconds());
}

void recordFrameTime(ShowState& s) {
    if (!s.stats) return;
    const double wall = wallSeconds();
    if (s.frameCount > 0) {
        s.stats->record(s.lastFrameScene, wall - s.lastFrameWall, s.frameCount - 1, s.lastFrameSceneSeconds);
    }
    s.lastFrameWall = wall;
    s.lastFrameScene = s.sceneIndex;
}
}  // namespace

void displayFrame() {
    ShowState& s = show();
    if (s.frameCount == 0) startFirstFrame(s);
    recordFrameTime(s);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int drawnScene = s.sceneIndex;
    const float showSeconds = elapsedSeconds(s.showStart);
    const SceneFrame frame = playSceneFrame(*s.scenes[drawnScene]);
    s.lastFrameSceneSeconds = frame.sceneSeconds;

    // The frame is drawn: pictures and the end of a bounded run come first.
    if (s.shots &&
        !s.shots->takeDue(drawnScene, frame.sceneSeconds, showSeconds, hostWindowWidth(), hostWindowHeight())) {
        shutdownAndExit(2);
    }
    if (s.options.until && showSeconds >= *s.options.until) shutdownAndExit(0);

    if (frame.finished) {
        if (++s.sceneIndex == static_cast<int>(s.scenes.size())) shutdownAndExit(0);  // not presented
        // Scenes play once: the finished one's textures, buffers and
        // programs (and what the driver compiled for them) go now, so the
        // scenes still to come reuse that memory instead of adding to it.
        s.scenes[drawnScene].reset();
        releaseIdleMemory();  // what the last scene left behind
        s.scenes[s.sceneIndex]->start();
        s.currentScene = s.scenes[s.sceneIndex].get();
    }
    if (s.capturing && !hostCaptureFrame(showSeconds)) shutdownAndExit(1);
    hostPresent(s.sceneIndex >= kFirstSceneReadingPresentedFrame);
    // The first time, start-up's temporary buffers.
    if (s.frameCount % kFramesBetweenTrims == 0) releaseIdleMemory();
    ++s.frameCount;
    if (clockSource() == ClockSource::FixedStep) advanceFixedStepFrame();
}

void onKey(unsigned char key) {
    ShowState& s = show();
    switch (key) {
    case 27:
        shutdownAndExit(0);
    case 'r':
        std::cout << hostAudioPosition() / 1000u << ' ' << std::flush;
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

void shutdownAndExit(int status) {
    ShowState& s = show();
    if (!hostCaptureEnd() && status == 0) status = 1;
    hostAudioStop();
    for (auto& scene : s.scenes) scene.reset();
    if (s.stats) {
        freshConsoleLine();
        s.stats->print(std::cout);
    }
    if (s.shots) s.shots->reportMissed();
    std::cout << std::flush;
    hostExit(status);
}
