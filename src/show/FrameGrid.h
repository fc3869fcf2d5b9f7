// Where the frames of a whole fixed-step run fall: the frame each scene is
// started in, its ending's first and last frames. Worked out from the scene
// table with the frame loop's own arithmetic, so a run started anywhere can
// land on the very frame a whole run draws there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Clock.h"
#include "scenes/SceneEntry.h"

struct SceneFrames {
    std::int64_t start;        // started in this frame: the show's first, or the one before's last
    std::int64_t firstDrawn;   // its first frame: the show's first, or the one after start
    std::int64_t endingStart;  // its ending's first call
    std::int64_t finish;       // its ending's last call; the next scene starts in this frame
};

class FrameGrid {
public:
    FrameGrid() = default;
    FrameGrid(const SceneList& scenes, double fps);

    double fps() const { return fps_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const SceneFrames& scene(int index) const { return scenes_[static_cast<std::size_t>(index)]; }
    // The fixed-step clock's reading in `frame`.
    TimePoint timeOf(std::int64_t frame) const { return fixedStepTime(frame, fps_); }
    // The last frame the show presents (the one after it ends the show).
    std::int64_t lastFrame() const;

    // Scene `index`'s own time in `frame`, as the frame loop reads it.
    float sceneSeconds(int index, std::int64_t frame) const;
    // Show time in `frame`, as the frame loop reads it.
    float showSeconds(std::int64_t frame) const;
    // The scene drawn in `frame` (0 .. lastFrame()).
    int sceneDrawnIn(std::int64_t frame) const;

    // The first frame drawing scene `index` at `seconds` of its own time or
    // later (its ending included), as a --shot SCENE@SECONDS picks it; none
    // if the scene has ended by then.
    std::optional<std::int64_t> frameAt(int index, double seconds) const;
    // The first frame at `seconds` of show time or later; lastFrame() if the
    // show has ended by then.
    std::int64_t frameAtShowSeconds(double seconds) const;

private:
    double fps_ = 60.0;
    std::vector<SceneFrames> scenes_;
};
