// The greetings scene's black curtain from the top, on the manual clock.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "base/Clock.h"
#include "scenes/Transitions.h"

namespace {
// Rows of the picture (GL rows, 0 at the bottom) that are entirely black.
int blackTopRows(const std::vector<std::uint8_t>& rgb, int w, int h) {
    int rows = 0;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w * 3; ++x) {
            if (rgb[std::size_t(y) * w * 3 + x] != 0) return rows;
        }
        ++rows;
    }
    return rows;
}
}  // namespace

TEST(Curtain, HalfTheRowsAtHalfTimeAllAtTheEnd) {
    // Odd sizes: rows of 3 * 157 bytes need padding in GL's default layout,
    // and half of 121 rows is 60.
    const int w = 157, h = 121;
    useGlWindow(w, h);
    useManualClock(kFixedStepEpoch);
    glClearColor(0.8f, 0.6f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scene reads the front buffer; an unmapped test window has no
    // front picture to read, so the capture comes from the back buffer here.
    EndTransition curtain{TransitionKind::CurtainFromTop, 5.0f, GL_BACK, true};
    EXPECT_TRUE(curtain.step(w, h));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    advanceManualClock(2.5);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(curtain.step(w, h));
    auto shown = readPixelsRgb(w, h);
    writePng("/tmp/greetings_curtain_half.png", w, h, shown);
    EXPECT_EQ(blackTopRows(shown, w, h), h / 2);
    // Below the curtain the picture is unchanged, to the last column.
    const std::size_t below = (std::size_t(h / 2) * w + (w - 1)) * 3;
    EXPECT_NEAR(shown[below], 204, 1);
    EXPECT_NEAR(shown[below + 2], 102, 1);

    advanceManualClock(2.5);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FALSE(curtain.step(w, h));
    EXPECT_EQ(blackTopRows(readPixelsRgb(w, h), w, h), h);
    useSystemClock();
}
