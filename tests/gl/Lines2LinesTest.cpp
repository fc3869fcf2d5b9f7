// The line-figure object in a real context: its first frame, the swing and
// the morph colours, read back from the window.
#include <gtest/gtest.h>

#include <numbers>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/Lines2Lines.h"

namespace {
constexpr int kSize = 256;

// The lighting shader with an identity view, a 45-degree projection and the
// light just in front of the eye, as the title scene has it.
std::unique_ptr<Shader> lightingShader() {
    auto shader = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    shader->use();
    shader->setMat4("projection", perspective(kQuarterPi, 1.0f, 0.1f, 100.0f));
    shader->setMat4("view", Mat4(1.0f));
    shader->setVec3("viewPos", Vec3(0.0f));
    shader->setVec3("light.position", Vec3(0.0f, 0.0f, -0.007f));
    shader->setVec3("light.ambient", Vec3(0.6f));
    shader->setVec3("light.diffuse", Vec3(0.7f));
    shader->setVec3("light.specular", Vec3(1.0f));
    shader->setFloat("material.shininess", 0.6f);
    return shader;
}

// Leftmost column holding a lit pixel, or -1.
int leftmostLitColumn(const std::vector<std::uint8_t>& rgb) {
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (rgb[(static_cast<std::size_t>(y) * kSize + x) * 3] > 60) return x;
        }
    }
    return -1;
}

class Lines2LinesGl : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kSize, kSize);
        useManualClock(kFixedStepEpoch);
        shader = lightingShader();
        polygons = makePolygonGenerators(0.2f);
        std::vector<LineGenerator*> raw;
        for (auto& g : polygons) raw.push_back(g.get());
        lines = std::make_unique<Lines2Lines>(raw, 1, 1.0f, Vec3(0.75f), Vec3(0.45f), 13.5f);
        lines->shader = shader.get();
        lines->lifetime = 13.5f;
    }
    void TearDown() override { useSystemClock(); }

    std::vector<std::uint8_t> frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        lines->draw();
        return readPixelsRgb(kSize, kSize);
    }

    std::unique_ptr<Shader> shader;
    std::vector<std::unique_ptr<LineGenerator>> polygons;
    std::unique_ptr<Lines2Lines> lines;
};
}  // namespace

TEST_F(Lines2LinesGl, TriangleSwingsUpsideDownAfterHalfPiSeconds) {
    lines->start();
    EXPECT_EQ(lines->vertexCount, 6);
    const auto upright = frame();
    writePng("/tmp/lines2lines_upright.png", kSize, kSize, upright);
    // The triangle's leftmost side sits at x = -0.1 model units, 1.5 units away.
    EXPECT_NEAR(leftmostLitColumn(upright), 107, 3);

    advanceManualClock(std::numbers::pi / 2);
    const auto turned = frame();
    EXPECT_NEAR(leftmostLitColumn(turned), 87, 3);  // the corner at 0 degrees now points left

    lines->spin = false;
    EXPECT_NEAR(leftmostLitColumn(frame()), 107, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Lines2LinesGl, MorphingLinesTakeTheMorphColour) {
    lines->spin = false;
    lines->start();
    lines->update();
    EXPECT_EQ(lines->vertices[6], 0.75f);
    advanceManualClock(0.95);
    lines->update();  // the morph starts: three points at the origin, one square side
    EXPECT_EQ(lines->vertexCount, 8);
    EXPECT_EQ(lines->vertices[6], 0.45f);
    EXPECT_EQ(lines->vertices[0], 0.0f);
    advanceManualClock(0.4);
    lines->update();
    const auto rgb = frame();
    writePng("/tmp/lines2lines_morph.png", kSize, kSize, rgb);
    int brightest = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3) brightest = std::max<int>(brightest, rgb[i]);
    EXPECT_GT(brightest, 60);
    EXPECT_LT(brightest, 140);  // the darker morph grey, not the hold grey
}
