// Line figures: Bezier sampling, H-tree levels, polygon corners and the factory.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/LineGenerator.h"

namespace {
// Checks the line lists that the generators leave in `lines`, using exact comparison where points
// must match bit for bit and `expectNear` where float rounding enters. A test builds a generator,
// calls `generate()` and then reads `lines`, except for the factory's polygons, which arrive with
// their lines already made. The tests also pin what a second `generate()` does: the curve and the
// polygon start over, while the H-tree keeps its old lines and adds to them.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
}  // namespace

TEST(LineGeneratorCubicBezier, SegmentsJoinFromFirstToLastControlPoint) {
    LineGeneratorCubicBezier curve(300, Vec2(-1, 0), Vec2(-0.5f, 1), Vec2(0.5f, -1), Vec2(1, 0.25f));
    curve.generate();
    ASSERT_EQ(curve.lines.size(), 300u);
    EXPECT_EQ(curve.lines.front().start, Vec2(-1, 0));
    expectNear(curve.lines.back().end, Vec2(1, 0.25f));
    // Exact equality: a line must end on the very same floats the next one starts with, or the
    // curve would show gaps.
    for (std::size_t i = 0; i + 1 < curve.lines.size(); ++i) EXPECT_EQ(curve.lines[i].end, curve.lines[i + 1].start);
    // Halfway: (P0 + 3 P1 + 3 P2 + P3) / 8.
    expectNear(curve.lines[150].start, Vec2((-1 - 1.5f + 1.5f + 1) / 8, (0 + 3 - 3 + 0.25f) / 8));

    curve.generate();  // regenerating replaces, never appends
    EXPECT_EQ(curve.lines.size(), 300u);
}

TEST(LineGeneratorCubicBezier, CoincidentControlPointsGiveZeroLengthLines) {
    LineGeneratorCubicBezier curve(100, Vec2(0.3f, 0.4f), Vec2(0.3f, 0.4f), Vec2(0.3f, 0.4f), Vec2(0.3f, 0.4f));
    curve.generate();
    ASSERT_EQ(curve.lines.size(), 100u);
    // Lines without length are kept, not dropped, so the count stays at the number asked for.
    for (const Line& l : curve.lines) expectNear(l.end - l.start, Vec2(0, 0), 1e-6f);
}

TEST(LineGeneratorHTree, DepthSevenHas255LinesAlternatingDirection) {
    // Depth counts from level 0, so depth 7 has eight levels and 2^8 - 1 = 255 lines.
    LineGeneratorHTree tree(1.0f, 7);
    tree.generate();
    ASSERT_EQ(tree.lines.size(), 255u);
    // Half-length of level 1: each level divides by sqrt(2), so 0.5 becomes about 0.354 and level
    // 2 gets 0.25.
    const float e = 1.0f / (2.0f * std::sqrt(2.0f));
    EXPECT_EQ(tree.lines[0].start, Vec2(-0.5f, 0));
    EXPECT_EQ(tree.lines[0].end, Vec2(0.5f, 0));
    expectNear(tree.lines[1].start, Vec2(-0.5f, -e));
    expectNear(tree.lines[1].end, Vec2(-0.5f, e));
    expectNear(tree.lines[2].start, Vec2(0.5f, -e));
    expectNear(tree.lines[2].end, Vec2(0.5f, e));
    // Level 2 (lines 3 .. 6): horizontal, half-length 0.25, right to left.
    for (std::size_t i = 3; i < 7; ++i) {
        EXPECT_EQ(tree.lines[i].start.y, tree.lines[i].end.y);
        EXPECT_NEAR(tree.lines[i].start.x - tree.lines[i].end.x, 0.5f, 1e-6f);
    }
    expectNear(tree.lines[3].start, Vec2(-0.25f, -e));
    // Level sizes 1, 2, 4, ... 128: the last level alternates back to vertical.
    std::size_t first = 0;
    // `first` is the index of the level's first line: 0, 1, 3, 7 and so on, up to 127 for level 7,
    // which ends at 254.
    for (int level = 0; level <= 7; ++level) {
        const std::size_t count = std::size_t{1} << level;
        const bool horizontal = level % 2 == 0;
        for (std::size_t i = first; i < first + count; ++i) {
            EXPECT_EQ(tree.lines[i].start.y == tree.lines[i].end.y, horizontal) << "line " << i;
        }
        first += count;
    }
}

TEST(LineGeneratorHTree, GeneratingTwiceAppendsASecondCopy) {
    LineGeneratorHTree tree(1.0f, 2);
    tree.generate();
    tree.generate();
    ASSERT_EQ(tree.lines.size(), 14u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(tree.lines[i].end, tree.lines[i + 7].end);
}

TEST(LineGeneratorPolygon, SquareCornersRunCounterClockwiseFromTheTop) {
    LineGeneratorPolygon square(4, 0.2f);
    square.generate();
    square.generate();
    ASSERT_EQ(square.lines.size(), 4u);
    const Vec2 corners[] = {{0, 0.2f}, {-0.2f, 0}, {0, -0.2f}, {0.2f, 0}};
    for (int i = 0; i < 4; ++i) {
        expectNear(square.lines[i].start, corners[i]);
        expectNear(square.lines[i].end, corners[(i + 1) % 4]);
    }
}

TEST(LineGeneratorPolygon, TriangleStartsAt120Degrees) {
    LineGeneratorPolygon triangle(3, 1.0f);
    triangle.generate();
    ASSERT_EQ(triangle.lines.size(), 3u);
    expectNear(triangle.lines[0].start, Vec2(-0.5f, std::sqrt(3.0f) / 2));
    expectNear(triangle.lines[2].end, triangle.lines[0].start);  // closing line
}

TEST(LineGeneratorPolygon, FactoryMakesThreeToTenSides) {
    const auto polygons = makePolygonGenerators(0.2f);
    ASSERT_EQ(polygons.size(), 8u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        // The factory hands out base pointers, and `sides` belongs to the polygon class.
        const auto* p = dynamic_cast<const LineGeneratorPolygon*>(polygons[i].get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sides, static_cast<int>(i) + 3);
        EXPECT_EQ(p->lines.size(), i + 3);
        EXPECT_NEAR(glm::length(p->lines[0].start), 0.2f, 1e-6f);
        total += p->lines.size();
    }
    // 3 + 4 + ... + 10 = 52.
    EXPECT_EQ(total, 52u);
}
