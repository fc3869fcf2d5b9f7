// The opening scene built in a real window and played on the manual clock:
// its log, its object table, and what the frames show.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "GlContext.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "objects/BinaryCube.h"
#include "objects/SimpleQuad.h"
#include "objects/TexturedCube.h"
#include "scenes/OpeningScene.h"
#include "scenes/SceneTable.h"
#include "textures/TextureGeneratorFractPlasma.h"

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr TimePoint kT0 = 1'767'225'600LL * kTicksPerSecond;

class OpeningScene : public testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kWidth, kHeight);
        useManualClock(kT0);
        scene = buildOpeningScene(showScenes()[0]);
    }
    void TearDown() override { useSystemClock(); }

    // One normal-phase frame as the runtime plays it.
    void frame() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->draw();
        scene->update();
        scene->activate();
    }
    // Plays frames at 60 a second until `seconds` of scene time, then draws
    // that moment's frame and reads it back.
    std::vector<std::uint8_t> playUntil(double seconds) {
        while (elapsedSeconds(scene->startTime) < seconds) {
            frame();
            advanceManualClock(1.0 / 60.0);
        }
        frame();
        return readPixelsRgb(kWidth, kHeight);
    }
    // Mean brightness (R + G + B) of a square of pixels around (x, y), GL rows from the bottom.
    static double brightness(const std::vector<std::uint8_t>& rgb, int x, int y, int half) {
        double sum = 0.0;
        int n = 0;
        for (int row = y - half; row <= y + half; ++row) {
            for (int column = x - half; column <= x + half; ++column) {
                const std::size_t p = (static_cast<std::size_t>(row) * kWidth + column) * 3;
                sum += rgb[p] + rgb[p + 1] + rgb[p + 2];
                ++n;
            }
        }
        return sum / n;
    }

    std::unique_ptr<Scene> scene;
};
}  // namespace

TEST_F(OpeningScene, WritesItsNineLogLines) {
    std::ifstream log("scene_1.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    const std::vector<std::string> expected = {
        "Loading shaders.",       "Shaders read.",           "Building scene objects...",
        "Loaded binary cube.",    "Loaded textured cube 1.", "Loaded textured cube 2.",
        "Arranged simple quads.", "Initializing scene... ",  "Done.",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(OpeningScene, ObjectTableStartTimesAndLifetimes) {
    ASSERT_EQ(scene->objects.size(), 50u);
    ASSERT_EQ(scene->startTimes.size(), 50u);
    EXPECT_FLOAT_EQ(scene->duration, 17.0f);
    EXPECT_NE(dynamic_cast<BinaryCube*>(scene->objects[0].get()), nullptr);
    EXPECT_FLOAT_EQ(scene->objects[0]->lifetime, 17.05f);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(scene->startTimes[i], 0.0f);
    EXPECT_FLOAT_EQ(scene->startTimes[48], 3.33f);
    EXPECT_FLOAT_EQ(scene->startTimes[49], 6.63f);

    auto* plasma = dynamic_cast<TexturedCube*>(scene->objects[48].get());
    auto* noise = dynamic_cast<TexturedCube*>(scene->objects[49].get());
    ASSERT_NE(plasma, nullptr);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(plasma->textureKind, TexturedCube::kPlasma);
    EXPECT_EQ(noise->textureKind, TexturedCube::kPerlinNoise);
    EXPECT_EQ(plasma->position, Vec3(2.0f, -1.5f, 0.0f));
    EXPECT_EQ(noise->position, Vec3(-2.0f, -1.5f, 0.0f));
    EXPECT_FLOAT_EQ(plasma->lifetime, 13.72f);
    EXPECT_FLOAT_EQ(noise->lifetime, 10.42f);
    // One lighting program for every object: the cube, the quads and both
    // textured cubes.
    const Shader* lighting = scene->objects[0]->shader;
    ASSERT_NE(lighting, nullptr);
    for (const auto& object : scene->objects) EXPECT_EQ(object->shader, lighting);
    EXPECT_TRUE(scene->endHook);
    EXPECT_TRUE(scene->frameHook);
}

TEST_F(OpeningScene, QuadsFollowSeed53AndStayInTheirBand) {
    // The noise cube draws no random numbers, so the quads begin the
    // sequence seeded with 53.
    srandShow(53);
    for (int i = 1; i <= 47; ++i) {
        auto* quad = dynamic_cast<SimpleQuad*>(scene->objects[i].get());
        ASSERT_NE(quad, nullptr) << "object " << i;
        const float u1 = randomFraction();
        const float u2 = randomFraction();
        const float u3 = randomFraction();
        EXPECT_EQ(quad->home, Vec3(5.0f + u2, 3.0f * u1 - 1.5f, -1.0f)) << "quad " << i;
        EXPECT_EQ(quad->lapDuration, 2.0f * u3 + 1.0f);
        EXPECT_GE(quad->home.x, 5.0f);
        EXPECT_LT(quad->home.x, 6.0f);
        EXPECT_GE(quad->home.y, -1.5f);
        EXPECT_LT(quad->home.y, 1.5f);
        EXPECT_GE(quad->lapDuration, 1.0f);
        EXPECT_LT(quad->lapDuration, 3.0f);
        EXPECT_EQ(quad->size, 0.01f);
        EXPECT_FLOAT_EQ(quad->lifetime, 17.0f);
    }
}

TEST_F(OpeningScene, FirstTexturedCubeWearsThePlasmaOfSeed115) {
    srandShow(115);
    TextureGeneratorFractPlasma plasma;
    plasma.generate();
    auto* cube = dynamic_cast<TexturedCube*>(scene->objects[48].get());
    ASSERT_NE(cube, nullptr);
    glBindTexture(GL_TEXTURE_2D, cube->texture.get());
    std::vector<std::uint8_t> texels(256 * 256 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    for (int p : {0, 1000, 33333, 65535}) {
        EXPECT_EQ(texels[p * 3], plasma.pixels[p * 4]) << "texel " << p;
        EXPECT_EQ(texels[p * 3 + 2], plasma.pixels[p * 4 + 2]) << "texel " << p;
    }
}

TEST_F(OpeningScene, FramesShowTheBinaryCubeFirstThenBothTexturedCubes) {
    // Where things land in a 640 x 480 window: the binary cube in the middle,
    // the textured cubes at (2, -1.5, 0) and (-2, -1.5, 0) near columns 530
    // and 110, row 82 from the bottom.
    scene->start();
    const auto early = playUntil(1.0);
    writePng("/tmp/velmorante_opening_1s.png", kWidth, kHeight, early);
    EXPECT_GT(brightness(early, 320, 240, 10), 60.0);
    EXPECT_EQ(brightness(early, 530, 82, 30), 0.0);
    EXPECT_EQ(brightness(early, 110, 82, 30), 0.0);
    EXPECT_EQ(brightness(early, 320, 440, 20), 0.0);  // nothing above the cube

    const auto later = playUntil(8.0);
    writePng("/tmp/velmorante_opening_8s.png", kWidth, kHeight, later);
    EXPECT_GT(brightness(later, 320, 240, 10), 60.0);
    EXPECT_GT(brightness(later, 530, 82, 12), 60.0);
    EXPECT_GT(brightness(later, 110, 82, 12), 60.0);
}
