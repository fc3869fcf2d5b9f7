// The fractal and credits scene in a real context: build log, credit
// placement over time, the uniforms of the frame hook and the wipe.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "GlContext.h"
#include "UniformValue.h"
#include "base/Clock.h"
#include "gpu/Shader.h"
#include "objects/BurningShip.h"
#include "objects/ImageFG.h"
#include "scenes/FractalScene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kW = 1024;
constexpr int kH = 720;
constexpr double kFrame = 1.0 / 60.0;
const Vec3 kSentinel(9.0f, 9.0f, 9.0f);

struct Credit {
    float start;
    float lifetime;
    Vec3 placed;  // light (0, 0, 4.93) plus the picture's offset
};
const std::array<Credit, 4> kCredits = {{
    {3.79f, 7.61f, Vec3(0.0f, 0.0f, 4.93f) + Vec3(-0.55f, 0.55f, -0.0005f)},
    {5.81f, 6.0f, Vec3(0.0f, 0.0f, 4.93f) + Vec3(0.65f, 0.51f, -0.0005f)},
    {7.81f, 5.0f, Vec3(0.0f, 0.0f, 4.93f) + Vec3(0.75f, -0.01f, -0.0005f)},
    {10.41f, 5.0f, Vec3(0.0f, 0.0f, 4.93f) + Vec3(-0.73f, -0.21f, -0.0005f)},
}};

class FractalSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kW, kH);
        useManualClock(kFixedStepEpoch);
        scene = buildFractalScene(showScenes()[2]);
        fractalShader = scene->objects[0]->shader;
        creditShader = scene->objects[1]->shader;
    }
    void TearDown() override { useSystemClock(); }

    // Normal-phase frames as the runtime plays them, up to scene time t.
    // Drawing changes no state, so it is left out to keep the test quick.
    void playUntil(double t) {
        while (elapsedSeconds(scene->startTime) < t) {
            scene->update();
            scene->activate();
            advanceManualClock(kFrame);
        }
    }
    Vec3 vec3Uniform(const Shader* s, const char* name) const {
        float v[3] = {};
        readUniform(*s, name, v);
        return Vec3(v[0], v[1], v[2]);
    }
    Mat4 mat4Uniform(const Shader* s, const char* name) const {
        Mat4 m(0.0f);
        readUniform(*s, name, &m[0][0]);
        return m;
    }
    BaseObject3D& picture(int n) { return *scene->objects[1 + n]; }

    std::unique_ptr<Scene> scene;
    Shader* fractalShader = nullptr;
    Shader* creditShader = nullptr;
};

// The picture last shown. Drawn straight into the front buffer: under a
// virtual X server a swap does not reach what GL_FRONT reads back.
void showWhiteInFrontBuffer() {
    glDrawBuffer(GL_FRONT);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
}
}  // namespace

TEST(FractalSceneLog, BuildWritesItsFiveLines) {
    useGlWindow(kW, kH);
    std::remove("scene_3.txt");
    auto scene = buildFractalScene(showScenes()[2]);
    std::ifstream log("scene_3.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"Loaded shaders.", "Added to garbage collector.", "Made burning ship.",
                                               "Made credit images.", "Initialized scene."}));
}

TEST_F(FractalSceneTest, ShipAndFourPicturesWithTheirTimes) {
    EXPECT_FLOAT_EQ(scene->duration, 10.65f);
    ASSERT_EQ(scene->objects.size(), 5u);
    auto* ship = dynamic_cast<BurningShip*>(scene->objects[0].get());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->position, Vec3(0.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(ship->lifetime, 10.65f);
    EXPECT_EQ(scene->startTimes, (std::vector<float>{0.0f, 3.79f, 5.81f, 7.81f, 10.41f}));
    for (int n = 0; n < 4; ++n) {
        auto* image = dynamic_cast<ImageFG*>(&picture(n));
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->vertexCount, 100) << "g_" << n << ".dat";
        EXPECT_FLOAT_EQ(image->lifetime, kCredits[n].lifetime);
        EXPECT_EQ(image->position, Vec3(0.0f));
        EXPECT_EQ(image->shader, creditShader);
    }
    EXPECT_EQ(scene->garbage.size(), 1u);  // the state record, with both shaders
}

TEST_F(FractalSceneTest, PicturesArePlacedWhileAliveAndLeftAloneOtherwise) {
    scene->start();
    for (int n = 0; n < 4; ++n) picture(n).position = kSentinel;
    // Halfway between consecutive start times: pictures 0 .. n - 1 placed.
    const double checks[] = {2.0, 4.8, 6.8, 9.0, 10.6};
    for (int c = 0; c < 5; ++c) {
        playUntil(checks[c]);
        for (int n = 0; n < 4; ++n) {
            const bool started = n < c;
            EXPECT_EQ(picture(n).position, started ? kCredits[n].placed : kSentinel)
                << "picture " << n << " at " << checks[c] << " s";
        }
    }
    // Past their lifetimes (the hook called on, beyond the normal phase)
    // pictures 0 (gone at about 11.40 s) and 1 (11.81 s) are left alone.
    for (int n = 0; n < 4; ++n) picture(n).position = kSentinel;
    advanceManualClock(12.0 - elapsedSeconds(scene->startTime));
    scene->frameHook();
    EXPECT_EQ(picture(0).position, kSentinel);
    EXPECT_EQ(picture(1).position, kSentinel);
    EXPECT_EQ(picture(2).position, kCredits[2].placed);
    EXPECT_EQ(picture(3).position, kCredits[3].placed);
}

TEST_F(FractalSceneTest, LastPictureIsOnScreenForAboutAQuarterSecondBeforeTheCapture) {
    scene->start();
    int framesShown = 0;
    while (elapsedSeconds(scene->startTime) < scene->duration) {
        if (scene->active[4] && picture(3).isAlive()) ++framesShown;  // drawn this frame
        scene->update();
        scene->activate();
        advanceManualClock(kFrame);
    }
    // 10.41 .. 10.65 s: 0.24 s, give or take the frame that starts it.
    EXPECT_NEAR(framesShown * kFrame, 0.24, 1.5 * kFrame);
}

TEST_F(FractalSceneTest, HookSendsTheRigViewAndTheLightToTheFractalShaderOnly) {
    scene->start();
    playUntil(4.0);
    EXPECT_EQ(vec3Uniform(fractalShader, "light.position"), Vec3(0.0f, 0.0f, 4.93f));
    EXPECT_EQ(vec3Uniform(fractalShader, "viewPos"), Vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(mat4Uniform(fractalShader, "view"), lookAt(Vec3(0, 0, 5), Vec3(0, 0, 2.5f), Vec3(0, 1, 0)));
    EXPECT_EQ(mat4Uniform(fractalShader, "projection"),
              perspective(kQuarterPi, static_cast<float>(kW) / kH, 0.1f, 100.0f));
    // The credit shader keeps what the builder gave it.
    EXPECT_EQ(vec3Uniform(creditShader, "light.position"), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(vec3Uniform(creditShader, "viewPos"), Vec3(0.0f, 0.0f, 5.5f));
    EXPECT_EQ(mat4Uniform(creditShader, "view"), lookAt(Vec3(0, 0, 5.5f), Vec3(0, 0, 0), Vec3(0, 1, 0)));
    EXPECT_EQ(vec3Uniform(creditShader, "light.specular"), Vec3(1.0f));
}

TEST_F(FractalSceneTest, WipeFromTheRightBlackensColumnsUpToItsEdge) {
    showWhiteInFrontBuffer();
    const auto endFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return scene->endHook(scene.get(), kW, kH);
    };
    const auto columnIs = [](const std::vector<std::uint8_t>& rgb, int x, int value) {
        for (int y : {0, kH / 3, kH - 1}) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
            if (p[0] != value || p[1] != value || p[2] != value) return false;
        }
        return true;
    };

    EXPECT_TRUE(endFrame());  // the capture, shown as it is
    auto rgb = readPixelsRgb(kW, kH);
    EXPECT_TRUE(columnIs(rgb, kW / 2, 255));
    EXPECT_TRUE(columnIs(rgb, kW - 1, 255));

    advanceManualClock(0.01);  // c = trunc((1 - 0.01 / 5.01) * 1024) = 1021
    EXPECT_TRUE(endFrame());
    rgb = readPixelsRgb(kW, kH);
    EXPECT_TRUE(columnIs(rgb, 1021, 255));
    EXPECT_TRUE(columnIs(rgb, 1022, 0));
    EXPECT_TRUE(columnIs(rgb, 1023, 0));
    EXPECT_TRUE(columnIs(rgb, 0, 255));

    advanceManualClock(2.495);  // halfway: the edge is the middle column
    EXPECT_TRUE(endFrame());
    rgb = readPixelsRgb(kW, kH);
    EXPECT_TRUE(columnIs(rgb, 510, 255));
    EXPECT_TRUE(columnIs(rgb, 514, 0));
    EXPECT_TRUE(columnIs(rgb, 1022, 0));

    advanceManualClock(2.505);  // t = 5.01: the last call
    EXPECT_FALSE(endFrame());
    rgb = readPixelsRgb(kW, kH);
    EXPECT_TRUE(columnIs(rgb, 0, 255));
    EXPECT_TRUE(columnIs(rgb, 1, 0));
    EXPECT_TRUE(columnIs(rgb, kW / 2, 0));
}

TEST_F(FractalSceneTest, CreditsFloatInTheirQuartersInFrontOfTheFractal) {
    scene->start();
    playUntil(10.5);  // all four pictures on screen
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->draw();
    glFinish();
    const auto rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/fractal_scene_credits.png", kW, kH, rgb);

    // The fractal: the square spans the middle 96.6 % of the rows and
    // 68 % of the columns (aspect 1024 / 720); black beyond.
    const auto lum = [&](int x, int y) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
        return p[0] + p[1] + p[2];
    };
    EXPECT_EQ(lum(kW / 2, 3), 0);
    EXPECT_EQ(lum(3, kH / 2), 0);
    EXPECT_GT(lum(kW / 2, kH / 2 - 100), 300);  // inside the ship's hull

    // Each picture is centred on its offset as seen through the credit
    // shader's own view from (0, 0, 5.5), in the plane 2.0705 in front of
    // that eye; its points are bright there.
    const float half = 2.0705f * std::tan(kQuarterPi / 2.0f);
    for (int n = 0; n < 4; ++n) {
        const Vec3 p = kCredits[n].placed;
        const int cx = static_cast<int>((0.5f + 0.5f * p.x / (half * kW / kH)) * kW);
        const int cy = static_cast<int>((0.5f + 0.5f * p.y / half) * kH);
        int bright = 0;
        for (int y = cy - 40; y <= cy + 40; ++y) {
            for (int x = cx - 60; x <= cx + 60; ++x) {
                if (x >= 0 && x < kW && y >= 0 && y < kH && lum(x, y) > 450) ++bright;
            }
        }
        EXPECT_GT(bright, 50) << "picture " << n << " around " << cx << "," << cy;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
