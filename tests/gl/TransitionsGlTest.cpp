// The scene endings in a real context: a known picture is captured and shown
// as it is, then the pixels drawn at chosen times are read back and compared
// region by region.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GlContext.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "desktop/Presented.h"
#include "scenes/Transitions.h"

namespace {
constexpr TimePoint kStart = 17'500'000'000'000'000LL;

std::uint8_t patternByte(int x, int y, int c) {
    const int v[3] = {(x * 7 + y * 3) & 255, (x ^ (y * 5)) & 255, (x + y * 11 + 1) & 255};
    return static_cast<std::uint8_t>(v[c] | 1);  // never 0, so black stands out
}

std::vector<std::uint8_t> pattern(int w, int h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = patternByte(x, y, c);
    return rgb;
}

// Puts the pattern where the transition reads it: the back buffer, or the
// front buffer after a swap, with a different back buffer. Alignments are left
// at GL's default of 4, so a transition that forgot tight rows shows it at odd
// widths.
void drawPattern(int w, int h) {
    const auto rgb = pattern(w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glWindowPos2d(0, 0);
    glDrawPixels(w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

void mapWindow(int w, int h) {
    useGlWindow(w, h);
    // The front buffer is the window on screen: let it be mapped first.
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

void showPattern(int w, int h, GLenum buffer) {
    mapWindow(w, h);
    if (buffer == GL_FRONT) probeFrontBuffer();
    drawPattern(w, h);
    if (buffer == GL_FRONT) {
        keepPresentedFrame(w, h);  // as the frame loop does before each swap
        glutSwapBuffers();
        glClearColor(0.2f, 0.9f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glFinish();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

using Expect = std::function<std::uint8_t(int x, int y, int c)>;

struct Case {
    std::string name;
    TransitionKind kind;
    float seconds;
    GLenum buffer;
    int w, h;
    double at;  // seconds after the capture
    Expect expected;
    bool running;
};

class Transition : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

const std::vector<Case> kCases = {
    {"WipeLeftHalfway1024", TransitionKind::WipeFromLeft, 5.51f, GL_BACK, 1024, 720, 2.755,
     [](int x, int y, int c) { return x < 512 ? 0 : patternByte(x, y, c); }, true},
    {"WipeLeftOddWidth641", TransitionKind::WipeFromLeft, 5.01f, GL_BACK, 641, 479, 2.505,
     [](int x, int y, int c) { return x < 320 ? 0 : patternByte(x, y, c); }, true},
    {"WipeLeftDone", TransitionKind::WipeFromLeft, 5.51f, GL_BACK, 641, 479, 5.51,
     [](int, int, int) { return std::uint8_t{0}; }, false},
    {"WipeRightHalfway1024", TransitionKind::WipeFromRight, 5.01f, GL_FRONT, 1024, 720, 2.505,
     [](int x, int y, int c) { return x > 512 ? 0 : patternByte(x, y, c); }, true},
    {"WipeRightDoneKeepsColumnZero", TransitionKind::WipeFromRight, 5.01f, GL_FRONT, 641, 479, 6.0,
     [](int x, int y, int c) { return x > 0 ? 0 : patternByte(x, y, c); }, false},
    {"WipeRightHalfwayBack641", TransitionKind::WipeFromRight, 5.01f, GL_BACK, 641, 479, 2.505,
     [](int x, int y, int c) { return x > 320 ? 0 : patternByte(x, y, c); }, true},
    {"CurtainHalfwayBack1024", TransitionKind::CurtainFromTop, 5.0f, GL_BACK, 1024, 720, 2.5,
     [](int x, int y, int c) { return y >= 720 - 360 ? 0 : patternByte(x, y, c); }, true},
    {"CurtainHalfway641", TransitionKind::CurtainFromTop, 5.0f, GL_FRONT, 641, 479, 2.5,
     [](int x, int y, int c) { return y >= 479 - 239 ? 0 : patternByte(x, y, c); }, true},
    {"CurtainDone", TransitionKind::CurtainFromTop, 5.0f, GL_FRONT, 1024, 720, 5.0,
     [](int, int, int) { return std::uint8_t{0}; }, false},
    {"FadeHalfwayOf7s1024", TransitionKind::Fade, 7.0f, GL_FRONT, 1024, 720, 3.5,
     [](int x, int y, int c) { return static_cast<std::uint8_t>(patternByte(x, y, c) / 2); }, true},
    {"FadeHalfwayOf5s641", TransitionKind::Fade, 5.0f, GL_FRONT, 641, 479, 2.5,
     [](int x, int y, int c) { return static_cast<std::uint8_t>(patternByte(x, y, c) / 2); }, true},
    {"FadeDone", TransitionKind::Fade, 7.0f, GL_FRONT, 641, 479, 7.0,
     [](int, int, int) { return std::uint8_t{0}; }, false},
};
}  // namespace

TEST_P(Transition, DrawsTheEffectOverTheCapturedPicture) {
    const Case& c = GetParam();
    showPattern(c.w, c.h, c.buffer);
    EndTransition ending(c.kind, c.seconds, c.buffer, false);
    ASSERT_TRUE(ending.step(c.w, c.h));  // capture only
    if (ending.capturedPixels() != pattern(c.w, c.h)) {
        writePng("/tmp/transition_" + c.name + "_captured.png", c.w, c.h, ending.capturedPixels());
        FAIL() << "captured picture";
    }
    // The first call shows the capture: the picture holds until the effect
    // begins, even where this frame drew nothing (a green back buffer here).
    if (readPixelsRgb(c.w, c.h, GL_BACK) != pattern(c.w, c.h)) {
        writePng("/tmp/transition_" + c.name + "_first.png", c.w, c.h, readPixelsRgb(c.w, c.h, GL_BACK));
        ADD_FAILURE() << "the first call does not show the captured picture";
    }

    // An earlier frame first: the effects build up frame by frame.
    advanceManualClock(c.at / 3.0);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(ending.step(c.w, c.h));
    setManualTime(kStart + static_cast<TimePoint>(c.at * 1e7 + 0.5));
    glClearColor(0.2f, 0.9f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(ending.step(c.w, c.h), c.running);

    const auto got = readPixelsRgb(c.w, c.h, GL_BACK);
    int wrong = 0;
    for (int y = 0; y < c.h && wrong < 5; ++y) {
        for (int x = 0; x < c.w && wrong < 5; ++x) {
            for (int k = 0; k < 3; ++k) {
                const std::uint8_t v = got[(static_cast<std::size_t>(y) * c.w + x) * 3 + k];
                if (v != c.expected(x, y, k)) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << ": " << int(v)
                                  << " instead of " << int(c.expected(x, y, k));
                    ++wrong;
                    break;
                }
            }
        }
    }
    if (wrong > 0) writePng("/tmp/transition_" + c.name + ".png", c.w, c.h, got);
}

INSTANTIATE_TEST_SUITE_P(Endings, Transition, ::testing::ValuesIn(kCases), caseName);

// Whether the driver can read the front buffer or not, the endings of
// scenes 2 to 5 get the last presented picture, not the back buffer.
TEST(FrontBuffer, EndingsGetThePresentedPictureEitherWay) {
    mapWindow(64, 48);
    const bool readable = probeFrontBuffer();
    for (bool directly : {readable, false}) {
        setFrontBufferReadable(directly);
        drawPattern(64, 48);
        keepPresentedFrame(64, 48);
        glutSwapBuffers();
        glClearColor(0.2f, 0.9f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        EndTransition ending(TransitionKind::Fade, 5.0f, GL_FRONT, false);
        ending.step(64, 48);
        EXPECT_EQ(ending.capturedPixels(), pattern(64, 48)) << (directly ? "front buffer" : "kept copy");
        // The first call shows the presented picture in place of what was
        // drawn after the swap.
        EXPECT_EQ(readPixelsRgb(64, 48, GL_BACK), pattern(64, 48)) << (directly ? "front buffer" : "kept copy");
    }
    setFrontBufferReadable(readable);
}

// Wipes and curtains of the frame just drawn copy it on the GPU and blacken
// it there: no picture read back into memory. Fades and presented frames
// keep theirs in memory.
TEST(CapturedPicture, OnlyTheBackBuffersWipesAndCurtainsStayOnTheGpu) {
    struct Kept {
        TransitionKind kind;
        GLenum buffer;
        bool inMemory;
    };
    const Kept cases[] = {
        {TransitionKind::WipeFromLeft, GL_BACK, false},   {TransitionKind::WipeFromRight, GL_BACK, false},
        {TransitionKind::CurtainFromTop, GL_BACK, false}, {TransitionKind::Fade, GL_BACK, true},
        {TransitionKind::WipeFromRight, GL_FRONT, true},  {TransitionKind::CurtainFromTop, GL_FRONT, true},
    };
    for (const Kept& c : cases) {
        showPattern(64, 48, c.buffer);
        EndTransition ending(c.kind, 5.0f, c.buffer, false);
        ASSERT_TRUE(ending.step(64, 48));
        EXPECT_EQ(ending.capturedImage.empty(), !c.inMemory)
            << "kind " << static_cast<int>(c.kind) << (c.buffer == GL_BACK ? ", back buffer" : ", front buffer");
        EXPECT_EQ(ending.capturedPixels(), pattern(64, 48)) << "kind " << static_cast<int>(c.kind);
    }
}

// A fade darkens its picture a strip of rows at a time: beside the captured
// picture it holds no second one of the window's size.
TEST(CapturedPicture, AFadeHoldsOneWindowSizedPicture) {
    useManualClock(kStart);
    showPattern(1024, 720, GL_FRONT);
    EndTransition ending(TransitionKind::Fade, 7.0f, GL_FRONT, false);
    ASSERT_TRUE(ending.step(1024, 720));
    advanceManualClock(1.0);
    ASSERT_TRUE(ending.step(1024, 720));
    EXPECT_LT(ending.fadedRows.size(), ending.capturedImage.size() / 8) << "TransitionsGlTest: the fade's rows";
    useSystemClock();
}

TEST(TransitionReseed, FirstCallReseedsFromTheCalendarOnlyWhenAsked) {
    useManualClock(1'750'000'123LL * kTicksPerSecond);
    showPattern(64, 48, GL_BACK);
    srandShow(5);
    EndTransition reseeding(TransitionKind::Fade, 5.0f, GL_BACK, true);
    reseeding.step(64, 48);
    const int afterReseed = randShow();
    srandShow(1'750'000'123u);
    EXPECT_EQ(afterReseed, randShow());

    srandShow(5);
    EndTransition keeping(TransitionKind::WipeFromRight, 5.01f, GL_BACK, false);
    keeping.step(64, 48);
    const int untouched = randShow();
    srandShow(5);
    EXPECT_EQ(untouched, randShow());
    useSystemClock();
}
