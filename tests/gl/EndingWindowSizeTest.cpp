// An ending captures the window as it is when the ending starts, whatever
// size its scene was built at, and shows only what it captured: the viewer
// may resize the window between the build and the ending, or during it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GlContext.h"
#include "base/Clock.h"
#include "scenes/Scene.h"
#include "show/Timeline.h"

namespace {
constexpr TimePoint kStart = 17'600'000'000'000'000LL;
// The size the scene is built at: a window of this test's own.
constexpr int kBuiltW = 211, kBuiltH = 157;
constexpr double kPlaySeconds = 1.0;
constexpr double kWipeSeconds = 5.0;  // halfway, half the captured columns are black

struct Size {
    int w, h;
};

std::uint8_t patternByte(int x, int y, int c) {
    const int v[3] = {(x * 7 + y * 3) & 255, (x ^ (y * 5)) & 255, (x + y * 11 + 1) & 255};
    return static_cast<std::uint8_t>(v[c] | 1);  // never 0, so black stands out
}

std::vector<std::uint8_t> pattern(Size s) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(s.w) * s.h * 3);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            for (int c = 0; c < 3; ++c) rgb[(static_cast<std::size_t>(y) * s.w + x) * 3 + c] = patternByte(x, y, c);
    return rgb;
}

// The viewer drags the window to a new size; the host's default reshape
// sets the viewport to it, and the driver sizes the window's buffers anew
// at the next swap, as between the show's frames.
void resizeWindow(Size s) {
    glutReshapeWindow(s.w, s.h);
    for (int i = 0; i < 200 && (glutGet(GLUT_WINDOW_WIDTH) != s.w || glutGet(GLUT_WINDOW_HEIGHT) != s.h); ++i) {
        glutMainLoopEvent();
    }
    glViewport(0, 0, s.w, s.h);
    glutSwapBuffers();
    glFinish();
}

constexpr std::uint8_t kGreen[3] = {51, 229, 102};

void clearGreen() {
    glClearColor(kGreen[0] / 255.0f, kGreen[1] / 255.0f, kGreen[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

struct Case {
    std::string name;
    Size atEnd;  // the window when the ending starts
    Size later;  // the window from the effect's frame on
};

class EndingWindowSize : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        useGlWindow(kBuiltW, kBuiltH);
        useManualClock(kStart);
    }
    void TearDown() override {
        resizeWindow({kBuiltW, kBuiltH});  // the window is reused at its first size
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        useSystemClock();
    }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case> kCases = {
    {"GrownBeforeTheEnding", {331, 243}, {331, 243}},
    {"ShrunkBeforeTheEnding", {151, 97}, {151, 97}},
    {"GrownDuringTheEnding", {kBuiltW, kBuiltH}, {331, 243}},
    {"ShrunkDuringTheEnding", {kBuiltW, kBuiltH}, {151, 97}},
};

// Wrong pixels of `got` (the window, `window` in size) in one region.
struct Region {
    const char* name;
    int wrong = 0;
    std::string first;
};
}  // namespace

TEST_P(EndingWindowSize, ShowsTheWindowAsItWasWhenTheEndingStarted) {
    const Case& c = GetParam();
    const SceneEntry entry{
        nullptr, nullptr, kPlaySeconds, {TransitionKind::WipeFromLeft, kWipeSeconds, false, GL_BACK}};
    Scene scene(entry, kBuiltW, kBuiltH);  // the ending's drawer is made here, at the build's size
    scene.start();

    // The window the ending starts with, then the frame that ends the play.
    resizeWindow(c.atEnd);
    setManualTime(kStart + static_cast<TimePoint>(kPlaySeconds * kTicksPerSecond));
    clearGreen();
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glWindowPos2d(0, 0);
    const auto picture = pattern(c.atEnd);
    glDrawPixels(c.atEnd.w, c.atEnd.h, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    ASSERT_FALSE(playSceneFrame(scene).finished);
    ASSERT_NE(scene.ending, nullptr);
    EXPECT_TRUE(scene.ending->capturedPixels() == picture)
        << "EndingWindowSizeTest: the capture is not the window's picture";
    EXPECT_TRUE(readPixelsRgb(c.atEnd.w, c.atEnd.h) == picture)
        << "EndingWindowSizeTest: the first end frame does not show the window's picture unchanged";

    // Halfway through the wipe, in the window's later size.
    resizeWindow(c.later);
    setManualTime(kStart + static_cast<TimePoint>((kPlaySeconds + kWipeSeconds / 2) * kTicksPerSecond));
    clearGreen();
    ASSERT_FALSE(playSceneFrame(scene).finished);
    const auto got = readPixelsRgb(c.later.w, c.later.h);

    // Inside the capture: its left half black, the rest as captured. Beyond
    // it: the frame's own green, untouched.
    const int wiped = c.atEnd.w / 2;
    Region regions[3] = {{"wiped half", 0, {}}, {"captured half", 0, {}}, {"beyond the capture", 0, {}}};
    for (int y = 0; y < c.later.h; ++y) {
        for (int x = 0; x < c.later.w; ++x) {
            const bool captured = x < c.atEnd.w && y < c.atEnd.h;
            Region& region = regions[!captured ? 2 : x < wiped ? 0 : 1];
            for (int k = 0; k < 3; ++k) {
                const std::uint8_t want = !captured ? kGreen[k] : x < wiped ? 0 : patternByte(x, y, k);
                const std::uint8_t v = got[(static_cast<std::size_t>(y) * c.later.w + x) * 3 + k];
                if (v == want) continue;
                if (region.wrong++ == 0) {
                    std::ostringstream where;
                    where << '(' << x << ", " << y << ") channel " << k << ": " << int(v) << " instead of " << int(want);
                    region.first = where.str();
                }
                break;
            }
        }
    }
    bool fine = true;
    for (const Region& region : regions) {
        EXPECT_EQ(region.wrong, 0) << "EndingWindowSizeTest: " << region.name << ", first at " << region.first;
        fine = fine && region.wrong == 0;
    }
    if (!fine) writePng("/tmp/ending_window_size_" + c.name + ".png", c.later.w, c.later.h, got);
}

INSTANTIATE_TEST_SUITE_P(Resized, EndingWindowSize, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });
