// Frame-time figures for --stats: per scene the frames timed, the median and
// the 99th percentile of the frame time, the time to the first frame, and the
// slowest frames of each scene with their frame number on the run's grid (the
// frames --from and --shot land on) and scene time, so a high percentile can
// be traced to what those frames did. A frame's time runs from its start to
// the next frame's start; a pause or a seek in between is no frame's work and
// ends it there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

class FrameStats {
public:
    static constexpr int kScenes = 6;
    static constexpr int kSlowest = 8;  // frames listed per scene

    // One of a scene's slowest frames.
    struct SlowFrame {
        double seconds = -1.0;      // its frame time; -1 where no frame is held
        std::int64_t frame = -1;    // its frame on the run's grid, 0 for the show's first
        double sceneSeconds = 0.0;  // the scene's time in that frame
    };

    // Reserves room for `capacity` frame times per scene up front, so
    // recording never allocates; frames beyond it are counted, not timed.
    explicit FrameStats(std::size_t capacity = 0);

    void markProgramStart(double wallSeconds) { programStart_ = wallSeconds; }
    void markFirstFrame(double wallSeconds) { firstFrame_ = wallSeconds; }
    // One presented (or final) frame of `scene` that took `seconds`: frame
    // `frame` of the grid, drawn at `sceneSeconds` into the scene.
    void record(int scene, double seconds, std::int64_t frame = -1, double sceneSeconds = 0.0);

    // The frame loop's timing, on the wall clock's seconds. A frame starts:
    // the one open before it, if any, is recorded up to here.
    void frameStarts(double wallSeconds);
    // What the frame open now drew: `frame` of the grid, `sceneSeconds` into `scene`.
    void frameDrew(int scene, std::int64_t frame, double sceneSeconds);
    // Something that is no frame's work begins (a pause, a seek): the frame
    // open now is recorded up to here, and none is open until the next starts.
    void frameInterrupted(double wallSeconds);

    // The q-quantile (0..1) of v by the nearest-rank rule; v is sorted here.
    static double quantile(std::vector<double>& v, double q);

    // Scene s's slowest frames, slowest first; unused places last.
    const std::array<SlowFrame, kSlowest>& slowest(int scene) const { return slowest_[scene]; }

    void print(std::ostream& out);

private:
    std::array<std::vector<double>, kScenes> times_;
    std::array<std::size_t, kScenes> frames_{};
    std::array<std::array<SlowFrame, kSlowest>, kScenes> slowest_{};
    // The frame open now: its start (< 0: none) and what it drew.
    double openStart_ = -1.0;
    SlowFrame openFrame_;
    int openScene_ = -1;
    double programStart_ = 0.0;
    double firstFrame_ = -1.0;
};
