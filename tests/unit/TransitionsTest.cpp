// The pixel arithmetic of the scene endings, without GL.
#include <gtest/gtest.h>

#include <numeric>

#include "scenes/Transitions.h"

using namespace transition;

// Arguments are elapsed seconds, duration and width in pixels. The share of time passed is the
// share of columns covered: 2.755 of 5.51 s is half, so 512 of 1024.
TEST(Transitions, WipeFromTheLeftCountsColumns) {
    EXPECT_EQ(wipeLeftColumns(0.0f, 5.51f, 1024), 0);
    EXPECT_EQ(wipeLeftColumns(2.755f, 5.51f, 1024), 512);
    EXPECT_EQ(wipeLeftColumns(5.51f, 5.51f, 1024), 1024);
    EXPECT_EQ(wipeLeftColumns(9.0f, 5.51f, 1024), 1024);  // never past the width
}

TEST(Transitions, WipeFromTheRightStaysInsideTheWindow) {
    EXPECT_EQ(wipeRightEdge(0.0f, 5.01f, 640), 639);  // 640 clamped to w - 1
    // The edge runs from the right towards 0 as time passes: half the time leaves 640 * 0.5 = 320.
    EXPECT_EQ(wipeRightEdge(2.505f, 5.01f, 640), 320);
    EXPECT_EQ(wipeRightEdge(5.01f, 5.01f, 640), 0);
    EXPECT_EQ(wipeRightEdge(8.0f, 5.01f, 640), 0);  // negative clamped to 0
}

TEST(Transitions, CurtainAndFade) {
    EXPECT_EQ(curtainRows(2.5f, 5.0f, 721), 360);  // integer part of h / 2
    EXPECT_EQ(curtainRows(7.0f, 5.0f, 720), 720);
    EXPECT_EQ(fadeFactor(2.5f, 5.0f), 0.5f);
    EXPECT_EQ(fadeFactor(3.5f, 7.0f), 0.5f);
    EXPECT_EQ(fadeFactor(7.5f, 7.0f), 0.0f);
}

TEST(Transitions, BlackeningTouchesOnlyTheAskedColumnsAndRows) {
    const int w = 5, h = 3;
    std::vector<std::uint8_t> image(w * h * 3);
    // Bytes run from 1 to 45, so none is zero beforehand and every zero found later was written by
    // the blackening.
    std::iota(image.begin(), image.end(), 1);
    auto copy = image;
    // Both bounds are included: columns 1 and 2 turn black.
    blackenColumns(image, w, h, 1, 2);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (y * w + x) * 3 + c;
                EXPECT_EQ(image[i], (x == 1 || x == 2) ? 0 : copy[i]) << x << "," << y;
            }
        }
    }
    blackenColumns(image, w, h, 3, 2);  // empty range: nothing
    // Without the clamp to column 4, the range would run on into the following row.
    blackenColumns(image, w, h, 4, 99);  // clamped to the image
    EXPECT_EQ(image[(0 * w + 4) * 3], 0);
    EXPECT_EQ(image[(0 * w + 3) * 3], copy[(0 * w + 3) * 3]);

    image = copy;
    blackenRows(image, w, 2, 2);  // the top row only (GL rows count from the bottom)
    EXPECT_EQ(std::count(image.begin(), image.end(), 0), w * 3);
    // Byte 29 is the last of row 1, right below the blackened row.
    EXPECT_EQ(image[2 * w * 3 - 1], copy[2 * w * 3 - 1]);
}

TEST(Transitions, FadeTruncatesEveryByte) {
    const std::vector<std::uint8_t> src = {255, 254, 1, 0, 100, 201};
    std::vector<std::uint8_t> dst(src.size());
    fadeInto(src, dst, 0.5f);
    // Halves are cut, not rounded: 255 gives 127.5 and becomes 127, 201 gives 100.5 and becomes
    // 100.
    EXPECT_EQ(dst, (std::vector<std::uint8_t>{127, 127, 0, 0, 50, 100}));
    fadeInto(src, dst, 0.0f);
    EXPECT_EQ(dst, std::vector<std::uint8_t>(src.size(), 0));
}
