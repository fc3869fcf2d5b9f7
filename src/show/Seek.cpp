// Any frame of the show, reached by playing what leads to it undrawn.
#include "show/Seek.h"

#include "gpu/Gl.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "base/Clock.h"
#include "base/Random.h"
#include "gpu/Draw.h"
#include "host/Host.h"
#include "scenes/Transitions.h"
#include "show/Timeline.h"

namespace {
// The first scene whose start state a seek to scene `target` must play
// from: the one after the last ending before it that reseeds.
int replayStart(const SceneList& table, int target) {
    int scene = target;
    while (scene > 0 && !table[static_cast<std::size_t>(scene - 1)].ending.reseed) --scene;
    return scene;
}

bool started(const std::unique_ptr<Scene>& scene) { return scene && scene->startTime != 0; }

// Every scene from `first` on is ready to start as in a whole run; those
// before it that have played go (a later seek builds them again).
void buildFreshScenes(ShowState& s, int first) {
    const int count = static_cast<int>(s.scenes.size());
    std::vector<int> missing;
    for (int i = count - 1; i >= 0; --i) {
        auto& scene = s.scenes[static_cast<std::size_t>(i)];
        if (started(scene)) scene.reset();
        if (i >= first && !scene) missing.push_back(i);
    }
    // As at start-up: the worker computes ahead while this thread builds.
    for (const int i : missing) {
        const SceneEntry& entry = s.table[static_cast<std::size_t>(i)];
        if (entry.prepare != nullptr) entry.prepare();
    }
    for (const int i : missing) buildScene(s, i);
}

// Which of the undrawn frames must be drawn after all: the target scene's
// ending captures a picture when it begins, either the frame it begins in
// (read from the back buffer) or the one before it (the front buffer, which
// a seek never presents, so its picture is handed over instead).
struct PictureFrame {
    std::int64_t frame = -1;
    bool handOver = false;
};

PictureFrame pictureFrame(const ShowState& s, int scene, std::int64_t target) {
    const std::int64_t endingStart = s.grid.scene(scene).endingStart;
    const EndingSpec& ending = s.table[static_cast<std::size_t>(scene)].ending;
    if (ending.readBuffer == GL_FRONT) {
        if (target < endingStart) return {};
        return {endingStart - 1, true};
    }
    if (target <= endingStart) return {};
    return {endingStart, false};
}

// What a replay changes for its own sake, given back if it leaves by a
// failure (a scene's file gone since the start): the frames undrawn, and in
// real time the clock as the seek found it, for the show's orderly end.
class ReplayGuard {
public:
    explicit ReplayGuard(const SeekInParts& seek) : seek_(seek), failuresBefore_(std::uncaught_exceptions()) {}
    ReplayGuard(const ReplayGuard&) = delete;
    ReplayGuard& operator=(const ReplayGuard&) = delete;
    ~ReplayGuard() {
        if (draw::framesUnseen()) draw::endUnseenFrames();
        if (std::uncaught_exceptions() > failuresBefore_ && seek_.realTime && !seek_.done) {
            useSystemClockFrom(seek_.before);
            if (seek_.wasPaused) pauseClock();
        }
    }

private:
    const SeekInParts& seek_;
    int failuresBefore_;
};

void handOverPicture(ShowState& s, int scene) {
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    hostReadPixels(HostBuffer::Back, width, height, rgb.data());
    s.scenes[static_cast<std::size_t>(scene)]->ending->givePicture(std::move(rgb), width, height);
}
}  // namespace

SeekInParts beginSeek(ShowState& s, std::int64_t target) {
    SeekInParts seek;
    seek.target = target;
    seek.scene = s.grid.sceneDrawnIn(target);
    const int first = replayStart(s.table, seek.scene);
    buildFreshScenes(s, first);

    seek.realTime = clockSource() == ClockSource::System;
    seek.wasPaused = clockPaused();
    seek.before = now();
    const ReplayGuard guard(seek);
    if (seek.realTime) useFixedStepClock(s.grid.fps());
    if (first == 0) {
        srandShow(s.randomAfterBuild);
    } else {
        // The reseed of the ending before, from its first frame's calendar.
        setFixedStepFrame(s.grid.scene(first - 1).endingStart);
        srandFromCalendar();
    }
    setFixedStepFrame(s.grid.scene(first).start);
    startScene(s, first);
    // A later scene is started in the last frame of the one before.
    if (first > 0) advanceFixedStepFrame();
    seek.from = fixedStepFrame();

    const PictureFrame picture = pictureFrame(s, seek.scene, target);
    seek.pictureFrame = picture.frame;
    seek.handOver = picture.handOver;
    return seek;
}

bool continueSeek(ShowState& s, SeekInParts& seek, double wallDeadline) {
    if (seek.done) return true;
    const ReplayGuard guard(seek);
    draw::beginUnseenFrames();
    while (fixedStepFrame() < seek.target) {
        const bool drawn = fixedStepFrame() == seek.pictureFrame;
        if (drawn) {
            draw::endUnseenFrames();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        const SceneFrame frame = playSceneFrame(*s.currentScene);
        if (drawn) {
            if (seek.handOver) handOverPicture(s, seek.scene);
            draw::beginUnseenFrames();
        }
        if (frame.finished) moveToNextScene(s);
        advanceFixedStepFrame();
        if (std::isfinite(wallDeadline) && wallSeconds() >= wallDeadline) break;
    }
    draw::endUnseenFrames();
    if (fixedStepFrame() < seek.target) return false;

    // Show time for --shot and --until still counts from the first frame played.
    s.showOrigin = s.grid.timeOf(0);
    s.showStart = s.grid.timeOf(s.firstFrame);
    if (seek.realTime) {
        useSystemClockFrom(s.grid.timeOf(seek.target));
        if (seek.wasPaused) pauseClock();
    }
    seek.done = true;
    return true;
}

double seekShare(const SeekInParts& seek) {
    if (seek.done || seek.target <= seek.from) return seek.done ? 1.0 : 0.0;
    return std::clamp(static_cast<double>(fixedStepFrame() - seek.from) / static_cast<double>(seek.target - seek.from),
                      0.0, 1.0);
}

void seekToFrame(ShowState& s, std::int64_t target) {
    SeekInParts seek = beginSeek(s, target);
    continueSeek(s, seek, std::numeric_limits<double>::infinity());
}
