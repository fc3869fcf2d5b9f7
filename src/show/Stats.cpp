// Frame-time figures for --stats.
#include "show/Stats.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

// Keeps one frame open at a time and files its duration under the scene it drew. frameStarts opens
// a frame, frameDrew says what it drew, and the next frameStarts or frameInterrupted closes it
// through record, so the last frame counts only once one of them follows. print then works out the
// figures from what record gathered.
FrameStats::FrameStats(std::size_t capacity) {
    for (auto& v : times_) v.reserve(capacity);
}

void FrameStats::frameStarts(double wallSeconds) {
    // Must come before openStart_ is overwritten, since the old frame is measured from it.
    frameInterrupted(wallSeconds);
    openStart_ = wallSeconds;
    openScene_ = -1;
}

void FrameStats::frameDrew(int scene, std::int64_t frame, double sceneSeconds) {
    openScene_ = scene;
    openFrame_.frame = frame;
    openFrame_.sceneSeconds = sceneSeconds;
}

void FrameStats::frameInterrupted(double wallSeconds) {
    // A frame that drew nothing (the show ended in it) is no frame.
    if (openStart_ >= 0.0 && openScene_ >= 0) {
        record(openScene_, wallSeconds - openStart_, openFrame_.frame, openFrame_.sceneSeconds);
    }
    // With no start held, a second interruption in a row records nothing.
    openStart_ = -1.0;
    openScene_ = -1;
}

void FrameStats::record(int scene, double seconds, std::int64_t frame, double sceneSeconds) {
    if (scene < 0 || scene >= kScenes) return;
    ++frames_[scene];
    auto& v = times_[scene];
    // Stopping at the capacity keeps push_back from reallocating; median and p99 then cover only
    // the earliest frames, while the count and the slowest list go on.
    if (v.size() < v.capacity()) v.push_back(seconds);

    // Kept sorted, slowest first: the new frame takes its place and pushes
    // the faster ones down, the last falling off.
    auto& slow = slowest_[scene];
    // Unused places hold -1, so a time of 0 or more beats them; an equal time goes behind those
    // already held.
    auto at = std::find_if(slow.begin(), slow.end(), [seconds](const SlowFrame& f) { return seconds > f.seconds; });
    if (at == slow.end()) return;
    std::move_backward(at, slow.end() - 1, slow.end());
    *at = SlowFrame{seconds, frame, sceneSeconds};
}

double FrameStats::quantile(std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    // Ranks count from 1: for q 0.5, five values give ceil(2.5) = 3, index 2, and four give index
    // 1, with no averaging.
    const double rank = std::ceil(q * static_cast<double>(v.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return v[std::min(index, v.size() - 1)];
}

void FrameStats::print(std::ostream& out) {
    out << "scene  frames  median ms  p99 ms\n";
    for (int s = 0; s < kScenes; ++s) {
        auto& v = times_[s];
        out << std::setw(5) << s << std::setw(8) << frames_[s] << std::fixed << std::setprecision(2)
            << std::setw(11) << quantile(v, 0.5) * 1000.0 << std::setw(8) << quantile(v, 0.99) * 1000.0
            << std::defaultfloat << '\n';
    }
    if (firstFrame_ >= 0.0) {
        out << "start to first frame: " << std::fixed << std::setprecision(3) << firstFrame_ - programStart_
            << " s" << std::defaultfloat << '\n';
    }
    out << "slowest frames per scene (frame number @ scene seconds: ms)\n";
    for (int s = 0; s < kScenes; ++s) {
        if (frames_[s] == 0) continue;
        out << std::setw(5) << s << ':';
        for (const SlowFrame& f : slowest_[s]) {
            // Unused places come last, so the first one ends the list.
            if (f.seconds < 0.0) break;
            out << ' ' << f.frame << '@' << std::fixed << std::setprecision(3) << f.sceneSeconds << ':'
                << std::setprecision(1) << f.seconds * 1000.0 << std::defaultfloat;
        }
        out << '\n';
    }
}
