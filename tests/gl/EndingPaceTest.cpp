// Each of the show's endings at a late moment over a ramp whose columns hold
// every byte value in every channel. The picture drawn is worked out here
// from the ending's own rule (columns or rows covered in proportion to the
// time, bytes scaled by the time left), so a pace off by a hundredth of a
// second, a length in the table off as much, or a wipe a column off changes
// bytes that are compared.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GlContext.h"
#include "base/Clock.h"
#include "scenes/SceneTable.h"
#include "scenes/Transitions.h"

namespace {
constexpr TimePoint kStart = 17'700'000'000'000'000LL;
// Two ramps side by side, and as many rows: 5.01 s instead of 5 s moves a
// late wipe or curtain edge by most of a column or row.
constexpr int kW = 512, kH = 512;
// The moment for wipes and curtains: the edge halfway across column (or
// row) 435, far from both of its sides.
constexpr int kLateEdge = 435;

std::uint8_t ramp(int x) { return static_cast<std::uint8_t>(x & 255); }

// The ending's picture at (x, y), t seconds into an ending `s` seconds long.
using Rule = std::uint8_t (*)(int x, int y, double t, double s);

std::uint8_t wipedFromLeft(int x, int, double t, double s) {
    const int black = static_cast<int>(std::floor(t / s * kW));  // columns 0 .. black-1
    return x < black ? 0 : ramp(x);
}

std::uint8_t wipedFromRight(int x, int, double t, double s) {
    const int lastShown = static_cast<int>(std::floor((1.0 - t / s) * kW));
    return x > lastShown ? 0 : ramp(x);
}

std::uint8_t curtained(int x, int y, double t, double s) {
    const int rows = static_cast<int>(std::floor(t / s * kH));  // from the top
    return y >= kH - rows ? 0 : ramp(x);
}

std::uint8_t faded(int x, int, double t, double s) {
    return static_cast<std::uint8_t>(std::floor(ramp(x) * (1.0 - t / s)));
}

struct Case {
    std::string name;
    int scene;            // whose ending, from the show's table
    TransitionKind kind;  // what it is
    double seconds;       // and how long it lasts
    double at;            // the late moment, seconds after the capture
    Rule rule;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The moment an edge moving across `n` columns (or rows) in `s` seconds is
// halfway across kLateEdge.
constexpr double lateEdge(double s, int n) { return (kLateEdge + 0.5) * s / n; }

// Fades at seven eighths of their length: one eighth of each byte is left,
// exactly, in float as in double.
const std::vector<Case> kCases = {
    {"OpeningWipesFromTheLeft", 0, TransitionKind::WipeFromLeft, 5.51, lateEdge(5.51, kW), wipedFromLeft},
    {"TitleWipesFromTheLeft", 1, TransitionKind::WipeFromLeft, 5.01, lateEdge(5.01, kW), wipedFromLeft},
    {"FractalWipesFromTheRight", 2, TransitionKind::WipeFromRight, 5.01, lateEdge(5.01, kW), wipedFromRight},
    {"CellularFades", 3, TransitionKind::Fade, 5.0, 0.875 * 5.0, faded},
    {"GreetingsCurtainFromTheTop", 4, TransitionKind::CurtainFromTop, 5.0, lateEdge(5.0, kH), curtained},
    {"HTreeFades", 5, TransitionKind::Fade, 7.0, 0.875 * 7.0, faded},
};

class EndingPace : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }
};
}  // namespace

TEST_P(EndingPace, LateFrameIsTheRuleAppliedToTheRamp) {
    const Case& c = GetParam();
    const EndingSpec& spec = showScenes().at(static_cast<std::size_t>(c.scene)).ending;
    ASSERT_EQ(spec.kind, c.kind) << "EndingPaceTest: scene " << c.scene;

    useGlWindow(kW, kH);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kW) * kH * 3);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = ramp(static_cast<int>(i / 3 % kW));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glWindowPos2d(0, 0);
    glDrawPixels(kW, kH, GL_RGB, GL_UNSIGNED_BYTE, picture.data());

    // The table's pace, read from the back buffer here whichever buffer the
    // show reads (other tests see to that).
    EndTransition ending(spec.kind, static_cast<float>(spec.seconds), GL_BACK, false);
    ASSERT_TRUE(ending.step(kW, kH));
    ASSERT_EQ(ending.capturedPixels(), picture) << "EndingPaceTest: the ramp as captured";

    const TimePoint late = static_cast<TimePoint>(std::llround(c.at * kTicksPerSecond));
    setManualTime(kStart + late / 2);  // the effects build up frame by frame
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(ending.step(kW, kH));
    setManualTime(kStart + late);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(ending.step(kW, kH));

    const double t = static_cast<double>(late) / kTicksPerSecond;
    const auto got = readPixelsRgb(kW, kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t want = c.rule(x, y, t, c.seconds);
            for (int k = 0; k < 3; ++k) {
                const std::uint8_t v = got[(static_cast<std::size_t>(y) * kW + x) * 3 + k];
                if (v == want) continue;
                if (wrong < 5) {
                    ADD_FAILURE() << "EndingPaceTest: " << c.name << " at " << t << " s, pixel (" << x << ", " << y
                                  << ") channel " << k << ": " << int(v) << " instead of " << int(want);
                }
                ++wrong;
                break;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "EndingPaceTest: " << c.name << ": wrong pixels";
    if (wrong > 0) writePng("/tmp/ending_pace_" + c.name + ".png", kW, kH, got);
}

INSTANTIATE_TEST_SUITE_P(LateMoments, EndingPace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
