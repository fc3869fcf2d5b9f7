// The bending curve in a real context: vertices over its life, width, picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "GlContext.h"
#include "base/Clock.h"
#include "gpu/Shader.h"
#include "objects/MovingBezier.h"

namespace {
// Drives a curve of 100 line segments through its life on the manual clock and checks both the
// floats in vertexData and the pixels a minimal shader pair draws from them. The fixture builds a
// new curve and shader for each test. After advancing the clock, a test must call update before it
// reads or draws the vertices for the new time.
constexpr int kSize = 200;
const Vec2 kFrom(-0.45f, -0.45f);
const Vec2 kTo(0.45f, 0.45f);
const Vec3 kColour(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);

// The position's z is replaced by 0 because the curve's -1.5, with w = 1, would lie outside the
// clip volume and nothing would show.
const char* kVertex = R"(#version 410
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec3 aColour;
uniform mat4 model;
out vec3 colour;
void main() { colour = aColour; gl_Position = model * vec4(aPos.xy, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 410
in vec3 colour;
out vec4 FragColor;
void main() { FragColor = vec4(colour, 1.0); }
)";

class MovingBezierTest : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kSize, kSize);
        useManualClock(kFixedStepEpoch);
        shader = std::make_unique<Shader>(kVertex, "", kFragment);
        curve = std::make_unique<MovingBezier>(10.0f, kFrom, kTo, -1.5f, kColour);
        curve->shader = shader.get();
    }
    void TearDown() override { useSystemClock(); }

    Vec2 vertex(int v) const { return Vec2(curve->vertexData[v * 9], curve->vertexData[v * 9 + 1]); }

    std::vector<std::uint8_t> drawn() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        curve->draw();
        glFinish();
        return readPixelsRgb(kSize, kSize);
    }

    std::unique_ptr<Shader> shader;
    // Declared after the shader, so it is destroyed first and its raw shader pointer never
    // outlives what it points to.
    std::unique_ptr<MovingBezier> curve;
};
}  // namespace

TEST_F(MovingBezierTest, StartsAsTheStraightSegmentWithFixedAttributes) {
    EXPECT_EQ(curve->vertexCount, 200);
    EXPECT_EQ(curve->byteSize, 7200);
    ASSERT_EQ(curve->vertexData.size(), 1800u);
    EXPECT_EQ(vertex(0), kFrom);
    EXPECT_EQ(vertex(199), kTo);
    for (int v = 0; v < 200; ++v) {
        const float* p = &curve->vertexData[v * 9];
        EXPECT_NEAR(p[0], p[1], 1e-6f);
        EXPECT_EQ(p[2], -1.5f);
        EXPECT_EQ(Vec3(p[3], p[4], p[5]), Vec3(0, 0, -1));
        EXPECT_EQ(Vec3(p[6], p[7], p[8]), kColour);
        // Segment k uses vertices 2k and 2k + 1, so vertex 1 must meet vertex 2. Vertex 199 has no
        // successor: vertex 200 would start at float 1800, past the end.
        if (v % 2 == 1 && v < 199) {
            EXPECT_EQ(vertex(v), vertex(v + 1));  // lines join
        }
    }
}

TEST_F(MovingBezierTest, BendsFromDiagonalAtStartToSAtTheEndOfItsLife) {
    const std::vector<float> built = curve->vertexData;
    curve->start();
    curve->update();
    EXPECT_EQ(curve->vertexData, built);  // t = 0 reproduces the straight segment

    advanceManualClock(10.0);
    curve->update();  // t = 1
    EXPECT_NEAR(vertex(100).x, 0.0f, 1e-6f);
    EXPECT_NEAR(vertex(100).y, 0.0f, 1e-6f);
    // Vertex 40 begins segment 20 of 100 and vertex 160 segment 80, one in each half, so the bend
    // must have opposite signs there.
    EXPECT_GT(vertex(40).y, vertex(40).x + 0.1f);
    EXPECT_LT(vertex(160).y, vertex(160).x - 0.1f);
    EXPECT_EQ(vertex(0), kFrom);
    EXPECT_EQ(vertex(199), kTo);
    EXPECT_EQ(curve->vertexData[2], -1.5f);  // z and colour stay
    EXPECT_EQ(curve->vertexData[8], kColour.b);
}

TEST_F(MovingBezierTest, DrawsThreePixelsWideAndRestoresTheLineWidth) {
    glLineWidth(1.0f);
    curve->start();
    curve->update();
    const auto rgb = drawn();
    writePng("/tmp/fractal_bezier_straight.png", kSize, kSize, rgb);
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    // Across the diagonal at the middle row the lit run is about 3 pixels.
    int lit = 0;
    for (int x = 0; x < kSize; ++x) lit += rgb[(kSize / 2 * kSize + x) * 3] > 100 ? 1 : 0;
    // A width of 3 on a 45-degree line covers 3 pixels of a row if widened along an axis, about
    // 4.2 if measured square to the line; the range admits both.
    EXPECT_GE(lit, 3);
    EXPECT_LE(lit, 5);

    advanceManualClock(10.0);
    curve->update();
    const auto s = drawn();
    writePng("/tmp/fractal_bezier_s.png", kSize, kSize, s);
    // The S leaves the diagonal: a point a quarter of the way up is now lit
    // above it and the diagonal there is dark.
    const auto at = [&](int x, int y) { return s[(y * kSize + x) * 3]; };
    // Pixel 60 is centred at -0.395, inside the straight diagonal that starts at -0.45, so the
    // unbent line would light it.
    EXPECT_LT(at(kSize * 3 / 10, kSize * 3 / 10), 50);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MovingBezierTest, ZeroLifetimeStaysStraight) {
    curve->lifetime = 0.0f;
    curve->start();
    advanceManualClock(1.0);
    curve->update();
    EXPECT_NEAR(vertex(100).x, vertex(100).y, 1e-6f);
    // NaN is the one float value unequal to itself, so a single bad division by the zero lifetime
    // would show here.
    EXPECT_TRUE(std::all_of(curve->vertexData.begin(), curve->vertexData.end(),
                            [](float f) { return f == f; }));  // no NaN
}
