// The bend of the moving curve without GL: control points and vertex writing.
#include <gtest/gtest.h>

#include <vector>

#include "objects/MovingBezier.h"

namespace {
const Vec2 kFrom(-0.45f, -0.45f);
const Vec2 kTo(0.45f, 0.45f);

// Joins the two halves under test: the control points for age t feed a cubic of 100 lines, so line
// k starts at curve parameter k/100 and s[50].start is the middle of the curve.
std::vector<Line> curveAt(float t) {
    const auto p = bending::controlPoints(t, kFrom, kTo);
    LineGeneratorCubicBezier curve(100, p[0], p[1], p[2], p[3]);
    curve.generate();
    return curve.lines;
}
}  // namespace

TEST(Bending, ControlPointsSlideVerticallyWithAge) {
    struct Case {
        float t;
        Vec2 p1, p2;
    };
    // The ends stay put while the inner heights move in opposite directions by 0.9 per unit of
    // age: p1.y = -0.45 + 0.9 t, so t = 0.5 gives 0 and t = 2 gives 1.35.
    const Case cases[] = {
        {0.0f, kFrom, kTo},
        {0.5f, Vec2(-0.45f, 0.0f), Vec2(0.45f, 0.0f)},
        {1.0f, Vec2(-0.45f, 0.45f), Vec2(0.45f, -0.45f)},
        {2.0f, Vec2(-0.45f, 1.35f), Vec2(0.45f, -1.35f)},  // not clamped past the lifetime
    };
    for (const Case& c : cases) {
        const auto p = bending::controlPoints(c.t, kFrom, kTo);
        EXPECT_EQ(p[0], kFrom) << c.t;
        EXPECT_EQ(p[3], kTo) << c.t;
        EXPECT_NEAR(p[1].x, c.p1.x, 1e-6f) << c.t;
        EXPECT_NEAR(p[1].y, c.p1.y, 1e-6f) << c.t;
        EXPECT_NEAR(p[2].x, c.p2.x, 1e-6f) << c.t;
        EXPECT_NEAR(p[2].y, c.p2.y, 1e-6f) << c.t;
    }
}

TEST(Bending, StraightDiagonalAtZeroAndSThroughTheCentreAtOne) {
    const auto straight = curveAt(0.0f);
    ASSERT_EQ(straight.size(), 100u);
    for (const Line& l : straight) {
        EXPECT_NEAR(l.start.x, l.start.y, 1e-6f);
        EXPECT_NEAR(l.end.x, l.end.y, 1e-6f);
    }
    const auto s = curveAt(1.0f);
    ASSERT_EQ(s.size(), 100u);
    EXPECT_EQ(s.front().start, kFrom);
    EXPECT_EQ(s.back().end, kTo);
    EXPECT_NEAR(s[50].start.x, 0.0f, 1e-6f);
    EXPECT_NEAR(s[50].start.y, 0.0f, 1e-6f);
    // An S: early on the curve climbs above the diagonal, late it dips below.
    EXPECT_GT(s[20].end.y, s[20].end.x);
    EXPECT_LT(s[80].end.y, s[80].end.x);
}

TEST(Bending, WritesOnlyXAndYOfTwoVerticesPerLine) {
    const std::vector<Line> lines = {{Vec2(1, 2), Vec2(3, 4)}, {Vec2(5, 6), Vec2(7, 8)}};
    // Four vertices of nine floats; the -9 filling shows up a write to anything but x and y.
    std::vector<float> vertices(4 * 9, -9.0f);
    bending::writeLinePositions(lines, vertices);
    const float xy[4][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(vertices[v * 9 + 0], xy[v][0]);
        EXPECT_EQ(vertices[v * 9 + 1], xy[v][1]);
        for (int k = 2; k < 9; ++k) EXPECT_EQ(vertices[v * 9 + k], -9.0f);
    }
    // Too small a buffer takes only the lines that fit.
    std::vector<float> small(2 * 9, 0.0f);
    // Room for two vertices is room for one line, so small[9] is the x of the first line's end.
    bending::writeLinePositions(lines, small);
    EXPECT_EQ(small[9], 3.0f);
}
