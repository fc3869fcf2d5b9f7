// The whole run's frames, from the scene table and the fixed step.
#include "show/FrameGrid.h"

#include <algorithm>

// Walks the frames scene by scene, each starting in the finish frame of the one before. With exact
// times at 10 FPS, a first scene of 1 s with a 0.5 s ending gets endingStart 10 and finish 15; the
// next has start 15 and firstDrawn 16. An ending of zero length still finishes one frame after
// endingStart.
FrameGrid::FrameGrid(const SceneList& scenes, double fps) : fps_(fps) {
    std::int64_t start = 0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        SceneFrames frames{};
        frames.start = start;
        frames.firstDrawn = i == 0 ? start : start + 1;
        // The same float times the scene and its ending compare.
        const float playSeconds = static_cast<float>(scenes[i].playSeconds);
        const float endingSeconds = static_cast<float>(scenes[i].ending.seconds);
        std::int64_t f = frames.firstDrawn;
        while (secondsBetween(timeOf(start), timeOf(f)) < playSeconds) ++f;
        frames.endingStart = f;
        ++f;  // the ending's first call always goes on
        while (secondsBetween(timeOf(frames.endingStart), timeOf(f)) < endingSeconds) ++f;
        frames.finish = f;
        scenes_.push_back(frames);
        start = f;
    }
}

// The last scene's finish frame is drawn but not presented, as displayFrame exits first, hence the
// minus one.
std::int64_t FrameGrid::lastFrame() const { return scenes_.empty() ? 0 : scenes_.back().finish - 1; }

float FrameGrid::sceneSeconds(int index, std::int64_t frame) const {
    return secondsBetween(timeOf(scene(index).start), timeOf(frame));
}

float FrameGrid::showSeconds(std::int64_t frame) const { return secondsBetween(timeOf(0), timeOf(frame)); }

// A finish frame counts for the scene that ends in it, not for the one started there. Frames past
// the end give the last scene.
int FrameGrid::sceneDrawnIn(std::int64_t frame) const {
    for (int i = 0; i < sceneCount(); ++i) {
        if (frame <= scene(i).finish) return i;
    }
    return sceneCount() - 1;
}

// Searches from firstDrawn, so 0 seconds of a later scene gives the frame after its start.
std::optional<std::int64_t> FrameGrid::frameAt(int index, double seconds) const {
    if (index < 0 || index >= sceneCount()) return std::nullopt;
    const SceneFrames& frames = scene(index);
    for (std::int64_t f = frames.firstDrawn; f <= frames.finish; ++f) {
        if (static_cast<double>(sceneSeconds(index, f)) >= seconds) return f;
    }
    return std::nullopt;
}

// The loop leaves out the last frame because that is the fallback anyway.
std::int64_t FrameGrid::frameAtShowSeconds(double seconds) const {
    const std::int64_t last = lastFrame();
    for (std::int64_t f = 0; f < last; ++f) {
        if (static_cast<double>(showSeconds(f)) >= seconds) return f;
    }
    return last;
}
