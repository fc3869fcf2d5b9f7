// A flat-coloured quad drawn in a real context: where it lands on screen, in
// which colour, and how it stands after an eighth of a lap (turned 45 degrees
// and moved an eighth of the way towards x = -3).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "GlContext.h"
#include "base/Clock.h"
#include "gpu/Shader.h"
#include "objects/SimpleQuad.h"

namespace {
constexpr int kSize = 200;
const Vec3 kHome(0.5f, 0.25f, -3.0f);
constexpr float kHalfSide = 0.5f;
constexpr float kLap = 8.0f;
// The quad's texture colour and what it comes out as (truncated bytes).
const Vec3 kColour(0.47843137f, 0.5254902f, 0.7137255f);
constexpr std::uint8_t kQuadRgb[3] = {122, 134, 182};
constexpr std::uint8_t kClearRgb[3] = {20, 40, 60};
// Pixels this close to an edge may be partly covered: neither side checks them.
constexpr double kMarginPixels = 2.0;

// The quad samples "material.diffuse" unlit, so its texels reach the screen
// unchanged and the colour can be compared exactly.
const char* kVertex = R"(#version 410
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aTexCoords;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
out vec2 texCoords;
void main() { texCoords = aTexCoords; gl_Position = projection * view * model * vec4(aPos, 1.0); }
)";
const char* kFragment = R"(#version 410
struct Material { sampler2D diffuse; };
uniform Material material;
in vec2 texCoords;
out vec4 FragColor;
void main() { FragColor = vec4(texture(material.diffuse, texCoords).rgb, 1.0); }
)";

class SimpleQuadOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kSize, kSize);
        useManualClock(kFixedStepEpoch);
        shader = std::make_unique<Shader>(kVertex, "", kFragment);
        shader->use();
        shader->setMat4("projection", perspective(kQuarterPi, 1.0f, 0.1f, 100.0f));
        shader->setMat4("view", Mat4(1.0f));
    }
    void TearDown() override { useSystemClock(); }

    // Draws the quad with the test's program, as the opening scene gives it its own.
    std::vector<std::uint8_t> drawn(SimpleQuad& quad) {
        quad.shader = shader.get();
        glClearColor(kClearRgb[0] / 255.0f, kClearRgb[1] / 255.0f, kClearRgb[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        quad.draw();
        glFinish();
        return readPixelsRgb(kSize, kSize);
    }

    // Walks every pixel with its centre in world units on the quad's plane,
    // relative to `centre`; `inside` and `outside` say, with the margin in
    // world units, whether the pixel must show the quad or the background.
    // Returns the number of pixels that had to show the quad.
    int checkRegions(const std::vector<std::uint8_t>& rgb, Vec2 centre,
                     const std::function<int(double dx, double dy, double margin)>& classify) {
        // The plane lies at z = home.z - size, seen through a 45-degree lens.
        const double depth = -(static_cast<double>(kHome.z) - kHalfSide);
        const double halfView = depth * std::tan(static_cast<double>(kQuarterPi) / 2.0);
        const double perPixel = 2.0 * halfView / kSize;
        const double margin = kMarginPixels * perPixel;
        int inside = 0;
        int wrong = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const double dx = (x + 0.5) * perPixel - halfView - centre.x;
                const double dy = (y + 0.5) * perPixel - halfView - centre.y;
                const int kind = classify(dx, dy, margin);  // 1 quad, -1 background, 0 unchecked
                if (kind == 0) continue;
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kSize + x) * 3];
                const std::uint8_t* want = kind > 0 ? kQuadRgb : kClearRgb;
                if (p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) {
                    if (++wrong <= 5) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1])
                                      << ", " << int(p[2]) << "), wanted the " << (kind > 0 ? "quad" : "background");
                    }
                }
                if (kind > 0) ++inside;
            }
        }
        EXPECT_EQ(wrong, 0);
        return inside;
    }

    std::unique_ptr<Shader> shader;
};

int squareRegion(double dx, double dy, double margin) {
    const double h = kHalfSide;
    if (std::fabs(dx) < h - margin && std::fabs(dy) < h - margin) return 1;
    if (std::fabs(dx) > h + margin || std::fabs(dy) > h + margin) return -1;
    return 0;
}

// The square turned by 45 degrees: a diamond reaching size * sqrt 2 along the axes.
int diamondRegion(double dx, double dy, double margin) {
    const double reach = kHalfSide * std::sqrt(2.0);
    const double d = std::fabs(dx) + std::fabs(dy);
    if (d < reach - margin * std::sqrt(2.0)) return 1;
    if (d > reach + margin * std::sqrt(2.0)) return -1;
    return 0;
}
}  // namespace

TEST_F(SimpleQuadOnScreen, StandsAtItsHomeInItsColourAndNowhereElse) {
    SimpleQuad quad(kHome, kColour, kLap, kHalfSide);
    quad.start();
    const auto rgb = drawn(quad);
    writePng("/tmp/simple_quad_home.png", kSize, kSize, rgb);
    const int inside = checkRegions(rgb, Vec2(kHome.x, kHome.y), squareRegion);
    // A side of 1 unit at depth 3.5 is about 69 pixels wide.
    EXPECT_GT(inside, 60 * 60);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SimpleQuadOnScreen, AnEighthOfALapLaterItHasMovedLeftAndTurnedIntoADiamond) {
    SimpleQuad quad(kHome, kColour, kLap, kHalfSide);
    quad.start();
    quad.update();
    advanceManualClock(kLap / 8.0);
    quad.update();
    quad.update();  // the drawn values lag the route by one update
    ASSERT_FLOAT_EQ(quad.angle, 45.0f);
    const float x = kHome.x + (-3.0f - kHome.x) / 8.0f;
    ASSERT_FLOAT_EQ(quad.position.x, x);
    const auto rgb = drawn(quad);
    writePng("/tmp/simple_quad_turned.png", kSize, kSize, rgb);
    const int inside = checkRegions(rgb, Vec2(x, kHome.y), diamondRegion);
    EXPECT_GT(inside, 60 * 60);
    // The square's old corners are background now.
    const int corners = checkRegions(rgb, Vec2(x, kHome.y), [](double dx, double dy, double margin) {
        const double c = kHalfSide * 0.9;
        return std::fabs(std::fabs(dx) - c) < margin && std::fabs(std::fabs(dy) - c) < margin ? -1 : 0;
    });
    EXPECT_EQ(corners, 0);
}
