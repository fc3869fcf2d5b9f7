// Frame-time figures for --stats: per scene the frames drawn, the median and
// the 99th percentile of the frame time, the time to the first frame, and the
// slowest frames of each scene with their frame number and scene time, so a
// high percentile can be traced to what those frames did.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <vector>

class FrameStats {
public:
    static constexpr int kScenes = 6;
    static constexpr int kSlowest = 8;  // frames listed per scene

    // One of a scene's slowest frames.
    struct SlowFrame {
        double seconds = -1.0;      // its frame time; -1 where no frame is held
        int frame = -1;             // the show's frame number, 0 for the first
        double sceneSeconds = 0.0;  // the scene's time in that frame
    };

    // Reserves room for `capacity` frame times per scene up front, so
    // recording never allocates; frames beyond it are counted, not timed.
    explicit FrameStats(std::size_t capacity = 0);

    void markProgramStart(double wallSeconds) { programStart_ = wallSeconds; }
    void markFirstFrame(double wallSeconds) { firstFrame_ = wallSeconds; }
    // One presented (or final) frame of `scene` that took `seconds`: frame
    // number `frame` of the show, drawn at `sceneSeconds` into the scene.
    void record(int scene, double seconds, int frame = -1, double sceneSeconds = 0.0);

    // The q-quantile (0..1) of v by the nearest-rank rule; v is sorted here.
    static double quantile(std::vector<double>& v, double q);

    // Scene s's slowest frames, slowest first; unused places last.
    const std::array<SlowFrame, kSlowest>& slowest(int scene) const { return slowest_[scene]; }

    void print(std::ostream& out);

private:
    std::array<std::vector<double>, kScenes> times_;
    std::array<std::size_t, kScenes> frames_{};
    std::array<std::array<SlowFrame, kSlowest>, kScenes> slowest_{};
    double programStart_ = 0.0;
    double firstFrame_ = -1.0;
};
