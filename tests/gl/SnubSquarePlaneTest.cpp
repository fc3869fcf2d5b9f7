// The tiled planes in a real context, under the title scene's camera and the
// plane shader: the screen is covered and every polygon type shows its colour.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/SnubSquarePlane.h"

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::unique_ptr<Shader> planeShader(Vec3 eye) {
    auto shader = std::make_unique<Shader>("s_2_0.dat", "s_2_1.dat");
    shader->use();
    shader->setMat4("projection", perspective(kQuarterPi, static_cast<float>(kWidth) / kHeight, 0.1f, 100.0f));
    shader->setMat4("view", lookAt(eye, eye - Vec3(0, 0, 2.5f), Vec3(0, 1, 0)));
    shader->setVec3("viewPos", eye);
    shader->setVec3("light.position", eye - Vec3(0, 0, 0.007f));
    shader->setVec3("light.ambient", Vec3(0.6f));
    shader->setVec3("light.diffuse", Vec3(0.7f));
    shader->setVec3("light.specular", Vec3(1.0f));
    return shader;
}

std::vector<std::uint8_t> drawPlane(SnubSquarePlane& plane) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    plane.draw();
    return readPixelsRgb(kWidth, kHeight);
}
}  // namespace

TEST(SnubSquarePlaneGl, EachTilingCoversTheScreenInItsColours) {
    useGlWindow(kWidth, kHeight);
    struct Case {
        int columns, kind;
        Vec3 position;
        std::size_t types;
    };
    const Case cases[] = {{40, 0, Vec3(-7, 2, 0), 4}, {30, 2, Vec3(-7, 2, -1), 3}, {30, 1, Vec3(-7, 2, 0), 3}};
    const auto shader = planeShader(Vec3(3, 0, 5));
    for (const Case& c : cases) {
        SnubSquarePlane plane(c.columns, 0.25f, c.kind);
        plane.shader = shader.get();
        plane.position = c.position;
        const auto rgb = drawPlane(plane);
        writePng("/tmp/plane_kind" + std::to_string(c.kind) + ".png", kWidth, kHeight, rgb);
        int black = 0;
        std::set<std::tuple<int, int, int>> centreColours;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
                // The top tenth may show the notched upper edge of the 4.8.8 plane.
                if (y < kHeight * 9 / 10 && rgb[i] + rgb[i + 1] + rgb[i + 2] < 15) ++black;
                // Quantised colours near the middle, where the light is even.
                if (std::abs(x - kWidth / 2) < 40 && std::abs(y - kHeight / 2) < 40) {
                    centreColours.insert({rgb[i] / 24, rgb[i + 1] / 24, rgb[i + 2] / 24});
                }
            }
        }
        EXPECT_EQ(black, 0) << "kind " << c.kind;
        EXPECT_GE(centreColours.size(), c.types) << "kind " << c.kind;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(SnubSquarePlaneGl, NoHairlineCracksAlongTheCameraPath) {
    // Corners shared by neighbouring polygons must be bit-identical, or single
    // background pixels flicker through the seams as the camera glides.
    useGlWindow(kWidth, kHeight);
    struct Case {
        int columns, kind;
        Vec3 position;
        float eyeFrom;  // the eye glides 4/3 units along x while a plane is shown
    };
    const Case cases[] = {{40, 0, Vec3(-7, 2, 0), 1.0f}, {30, 2, Vec3(-7, 2, -1), 2.3333f}, {30, 1, Vec3(-7, 2, 0), 3.6667f}};
    for (const Case& c : cases) {
        SnubSquarePlane plane(c.columns, 0.25f, c.kind);
        plane.position = c.position;
        int cracks = 0;
        for (int step = 0; step < 40; ++step) {
            const auto shader = planeShader(Vec3(c.eyeFrom + 0.0341f * step, 0, 5));
            plane.shader = shader.get();
            const auto rgb = drawPlane(plane);
            for (int y = 0; y < kHeight * 9 / 10; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
                    if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 15) ++cracks;
                }
            }
        }
        EXPECT_EQ(cracks, 0) << "kind " << c.kind;
    }
}

TEST(SnubSquarePlaneGl, ZeroColumnsDrawNothing) {
    useGlWindow(kWidth, kHeight);
    const auto shader = planeShader(Vec3(3, 0, 5));
    SnubSquarePlane plane(0, 0.25f, 1);
    plane.shader = shader.get();
    EXPECT_EQ(plane.vertexCount, 0);
    const auto rgb = drawPlane(plane);
    EXPECT_EQ(std::count(rgb.begin(), rgb.end(), 0), static_cast<long>(rgb.size()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
