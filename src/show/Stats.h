// Frame-time figures for --stats: per scene the frames drawn, the median and
// the 99th percentile of the frame time, and the time to the first frame.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <vector>

class FrameStats {
public:
    static constexpr int kScenes = 6;

    // Reserves room for `capacity` frame times per scene up front, so
    // recording never allocates; frames beyond it are counted, not timed.
    explicit FrameStats(std::size_t capacity = 0);

    void markProgramStart(double wallSeconds) { programStart_ = wallSeconds; }
    void markFirstFrame(double wallSeconds) { firstFrame_ = wallSeconds; }
    // One presented (or final) frame of `scene` that took `seconds`.
    void record(int scene, double seconds);

    // The q-quantile (0..1) of v by the nearest-rank rule; v is sorted here.
    static double quantile(std::vector<double>& v, double q);

    void print(std::ostream& out);

private:
    std::array<std::vector<double>, kScenes> times_;
    std::array<std::size_t, kScenes> frames_{};
    double programStart_ = 0.0;
    double firstFrame_ = -1.0;
};
