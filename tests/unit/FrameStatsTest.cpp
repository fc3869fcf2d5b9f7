// The --stats figures: percentiles and the slowest frames named by number
// and scene time.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "show/Stats.h"

namespace {
// Frame i of scene 4 takes times[i] ms at i / 60 s into the scene.
FrameStats scene4With(const std::vector<double>& ms) {
    FrameStats stats(1024);
    for (std::size_t i = 0; i < ms.size(); ++i) {
        stats.record(4, ms[i] / 1000.0, static_cast<int>(100 + i), static_cast<double>(i) / 60.0);
    }
    return stats;
}
}  // namespace

TEST(FrameStats, SlowestFramesAreKeptSlowestFirstWithTheirNumberAndSceneTime) {
    struct Case {
        std::vector<double> ms;
        std::vector<int> slowestFrames;  // expected, slowest first
    };
    const Case cases[] = {
        {{16, 16, 37, 16, 16, 35}, {102, 105, 100, 101, 103, 104}},
        // Ties keep the earlier frame first; a ninth frame faster than all
        // eight held is left out, a slower one pushes the fastest out.
        {{5, 5, 5, 5, 5, 5, 5, 5, 4, 6}, {109, 100, 101, 102, 103, 104, 105, 106}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const FrameStats stats = scene4With(c.ms);
        const auto& slowest = stats.slowest(4);
        std::vector<int> got;
        for (const auto& f : slowest) {
            if (f.seconds < 0.0) break;
            got.push_back(f.frame);
            EXPECT_DOUBLE_EQ(f.sceneSeconds, (f.frame - 100) / 60.0);
            EXPECT_DOUBLE_EQ(f.seconds, c.ms[static_cast<std::size_t>(f.frame - 100)] / 1000.0);
        }
        EXPECT_EQ(got, c.slowestFrames) << c.ms.size() << " frames";
        EXPECT_LT(stats.slowest(3)[0].seconds, 0.0) << "other scenes hold nothing";
    }
}

TEST(FrameStats, PrintGivesTheTableThenEachDrawnScenesSlowestFrames) {
    FrameStats stats = scene4With({16.0, 36.5, 16.0});
    stats.record(0, 0.010, 0, 0.0);
    std::ostringstream out;
    stats.print(out);
    const std::string text = out.str();
    EXPECT_NE(text.find("    4       3      16.00   36.50\n"), std::string::npos) << text;
    EXPECT_NE(text.find("slowest frames per scene (frame number @ scene seconds: ms)\n"
                        "    0: 0@0.000:10.0\n"
                        "    4: 101@0.017:36.5 100@0.000:16.0 102@0.033:16.0\n"),
              std::string::npos)
        << text;
}

TEST(FrameStats, QuantileIsTheNearestRank) {
    std::vector<double> v = {5, 1, 4, 2, 3};
    EXPECT_EQ(FrameStats::quantile(v, 0.5), 3);
    EXPECT_EQ(FrameStats::quantile(v, 0.99), 5);
    EXPECT_EQ(FrameStats::quantile(v, 0.0), 1);
    std::vector<double> empty;
    EXPECT_EQ(FrameStats::quantile(empty, 0.5), 0);
}

TEST(FrameStats, AFrameCountsToTheNextFramesStartOrToWhatInterruptsIt) {
    FrameStats stats(16);
    // Frame 40 of the grid: 12 ms to the next frame's start.
    stats.frameStarts(10.000);
    stats.frameDrew(2, 40, 0.5);
    stats.frameStarts(10.012);
    stats.frameDrew(2, 41, 0.51);
    // Paused 3 s after it started: it counts up to the pause, the pause not at all.
    stats.frameInterrupted(10.020);
    stats.frameInterrupted(13.000);
    // After a seek: the frame counts from its own start; the show ended in
    // the next one, which drew nothing and is no frame.
    stats.frameStarts(20.000);
    stats.frameDrew(3, 900, 1.25);
    stats.frameStarts(20.016);
    stats.frameInterrupted(25.000);

    std::vector<std::pair<std::int64_t, double>> got;
    for (int scene : {2, 3}) {
        for (const auto& f : stats.slowest(scene)) {
            if (f.seconds >= 0.0) got.emplace_back(f.frame, std::round(f.seconds * 1000.0));
        }
    }
    const std::vector<std::pair<std::int64_t, double>> expected = {{40, 12.0}, {41, 8.0}, {900, 16.0}};
    EXPECT_EQ(got, expected);
    EXPECT_DOUBLE_EQ(stats.slowest(3)[0].sceneSeconds, 1.25);
}
