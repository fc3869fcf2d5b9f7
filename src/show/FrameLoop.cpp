// The frame loop, the keys and the orderly exit.
#include "gpu/Gl.h"

#include <algorithm>
#include <iostream>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/IdleMemory.h"
#include "base/LoadFailure.h"
#include "host/Host.h"
#include "show/Player.h"
#include "show/PlayerDisplay.h"
#include "show/Seek.h"
#include "show/ShowState.h"
#include "show/Timeline.h"
#include "show/Watch.h"

ShowState& show() {
    static ShowState state;
    return state;
}

namespace {
// Free pages are looked at once a second at 60 frames a second, and go back
// to the system if there are many: often enough to keep the peak down.
constexpr int kFramesBetweenTrims = 60;

void startFirstFrame(ShowState& s) {
    if (s.firstFrame == 0) {
        startScene(s, 0);
        s.showOrigin = s.currentScene->startTime;
        s.showStart = s.showOrigin;
    } else if (s.firstFrameReached) {
        resumeClock();  // it waited at the first frame's moment since the build
    } else {
        seekToFrame(s, s.firstFrame);
    }
    // A capture carries the soundtrack in the file; nothing plays live.
    if (!s.capturing) hostAudioStart(kSoundtrackFile, s.showOffset);
    if (s.stats) s.stats->markFirstFrame(wallSeconds());
}

// The frame of the run's grid being drawn now: in real time the last one
// whose moment has come.
std::int64_t gridFrameNow(const ShowState& s) {
    if (clockSource() == ClockSource::FixedStep) return fixedStepFrame();
    const TimePoint elapsed = now() - s.showOrigin;
    const auto since = [&](std::int64_t f) { return s.grid.timeOf(f) - s.grid.timeOf(0); };
    auto frame = static_cast<std::int64_t>(static_cast<double>(elapsed) * s.grid.fps() /
                                           static_cast<double>(kTicksPerSecond));
    while (frame > 0 && since(frame) > elapsed) --frame;
    while (since(frame + 1) <= elapsed) ++frame;
    return std::max<std::int64_t>(frame, 0);
}

// The driver's first draw of anything costs far more than the next ones, so
// each scene is rehearsed, unseen, before its first frame: the scene that
// follows, one step a frame while this one's ending shows a picture (cheap
// frames); this scene's own ending in the show's first frame. Drawn after a
// clear and cleared again, so no host ever shows it. True if it drew.
bool rehearse(ShowState& s) {
    const auto next = static_cast<std::size_t>(s.sceneIndex) + 1;
    if (s.frameCount == 0 && s.currentScene->endFrameCount == 0 && s.currentScene->ending) {
        s.currentScene->ending->rehearse();
        return true;
    }
    if (s.currentScene->endFrameCount < 2 || next >= s.scenes.size() || !s.scenes[next]) return false;
    Scene& following = *s.scenes[next];
    // Before its ending's rehearsal would reserve a picture beside the one
    // on show.
    if (s.currentScene->ending && following.ending) s.currentScene->ending->pairWith(*following.ending);
    return following.rehearseStep();
}

// How long after this frame the next one is due: the step at a fixed step;
// in real time as long as this frame came after the one before.
float frameStepSeconds(const ShowState& s, float showSeconds) {
    if (clockSource() == ClockSource::FixedStep) return static_cast<float>(1.0 / s.grid.fps());
    return s.frameCount == 0 ? 0.0f : showSeconds - s.lastShowSeconds;
}

// --until SCENE@SECONDS: the frame at that moment is the first not played.
bool untilMomentReached(const ShowState& s) {
    if (s.untilFrame < 0) return false;
    if (clockSource() == ClockSource::FixedStep) return fixedStepFrame() >= s.untilFrame;
    return secondsBetween(s.showOrigin, now()) >= s.grid.showSeconds(s.untilFrame);
}
}  // namespace

void startScene(ShowState& s, int index) {
    s.sceneIndex = index;
    Scene& scene = *s.scenes[static_cast<std::size_t>(index)];
    scene.start();
    s.currentScene = &scene;
}

bool moveToNextScene(ShowState& s) {
    const int finished = s.sceneIndex;
    if (finished + 1 == static_cast<int>(s.scenes.size())) return false;
    // Scenes play once: the finished one's textures, buffers and programs
    // (and what the driver compiled for them) go now, so the scenes still to
    // come reuse that memory instead of adding to it. It stays with the
    // allocator, not handed back here: the next scene's first frame would
    // only fault those pages in again (the trims while playing return it if
    // it is much).
    Scene& done = *s.scenes[static_cast<std::size_t>(finished)];
    Scene* following = s.scenes[static_cast<std::size_t>(finished + 1)].get();
    if (done.ending && following && following->ending) done.ending->handOnPicture(*following->ending);
    s.scenes[static_cast<std::size_t>(finished)].reset();
    // A scene sought past and back to is built again (a seek builds ahead).
    if (!s.scenes[static_cast<std::size_t>(finished + 1)]) buildScene(s, finished + 1);
    startScene(s, finished + 1);
    return true;
}

bool displayFrame() {
    ShowState& s = show();
    if (s.frameCount == 0) startFirstFrame(s);
    // Before the paused return: a save shows while paused too.
    if (s.options.watch) reloadSavedFiles(s);
    if (s.paused && !s.drawWhilePaused) {
        // The player's line fades over the frame last shown, not drawn again.
        return s.display && s.display->active() && hostPresentKept(drawPlayerOverlay);
    }
    if (s.stats) s.stats->frameStarts(s.wallClock());

    if (untilMomentReached(s)) shutdownAndExit(0);
    const float showSeconds = elapsedSeconds(s.showStart);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (rehearse(s)) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int drawnScene = s.sceneIndex;
    const std::int64_t gridFrame = s.stats ? gridFrameNow(s) : 0;
    Scene& drawn = *s.scenes[static_cast<std::size_t>(drawnScene)];
    const SceneFrame frame = playSceneFrame(drawn, s.shownFrameKept);
    if (s.stats) s.stats->frameDrew(drawnScene, gridFrame, frame.sceneSeconds);
    // Decided before a scene change frees the scene drawn.
    const bool keepShown = shownFrameMayBeRead(drawn, frame.sceneSeconds, frameStepSeconds(s, showSeconds));

    // The frame is drawn: pictures and the end of a bounded run come first.
    if (s.shots &&
        !s.shots->takeDue(drawnScene, frame.sceneSeconds, showSeconds, hostWindowWidth(), hostWindowHeight())) {
        shutdownAndExit(2);
    }
    if (s.options.until && s.options.untilScene < 0 && showSeconds >= *s.options.until) shutdownAndExit(0);
    if (frame.finished && !moveToNextScene(s)) shutdownAndExit(0);  // not presented
    if (s.capturing && !hostCaptureFrame(showSeconds)) shutdownAndExit(1);
    if (s.display) s.display->moment = {drawnScene, frame.sceneSeconds, playerTime()};
    hostPresent(keepShown, s.display ? drawPlayerOverlay : nullptr);
    s.shownFrameKept = keepShown;
    s.lastShowSeconds = showSeconds;
    if (s.frameCount == 0) {
        releaseIdleMemory();  // start-up's temporary buffers
    } else if (s.frameCount % kFramesBetweenTrims == 0) {
        releaseIdleMemoryWhilePlaying();
    }
    ++s.frameCount;
    // A seek's frame shown while paused counts up to its end; the pause after it does not.
    if (s.paused && s.stats) s.stats->frameInterrupted(s.wallClock());
    s.drawWhilePaused = false;
    if (clockSource() == ClockSource::FixedStep) advanceFixedStepFrame();
    return true;
}

void onKey(int key) {
    ShowState& s = show();
    if (s.options.player && playerKey(key)) return;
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

void endAfterLoadFailure(const LoadFailure& failure) {
    std::ostream& out = failure.stream == LoadFailure::Stream::Output ? std::cout : std::cerr;
    out << failure.what() << std::flush;
    shutdownAndExit(1);
}

void shutdownAndExit(int status) {
    ShowState& s = show();
    if (!hostCaptureEnd() && status == 0) status = 1;
    hostAudioStop();
    for (auto& scene : s.scenes) scene.reset();
    s.display.reset();
    if (s.stats) {
        freshConsoleLine();
        s.stats->print(std::cout);
    }
    if (s.shots) s.shots->reportMissed();
    std::cout << std::flush;
    hostExit(status);
}
