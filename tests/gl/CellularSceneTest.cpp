// The cellular scene in a real context: its objects, the frame hook feeding
// the cell shader, the fade, and a look at one of its frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "GlContext.h"  // GLEW before GLUT
#include "HeldView.h"
#include "UniformValue.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "objects/CellularNoise.h"
#include "objects/Lines2Lines.h"
#include "objects/MovingBezier.h"
#include "scenes/CellularScene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kW = 320;
constexpr int kH = 240;
constexpr double kFrame = 1.0 / 60.0;

class CellularSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kW, kH);
        useManualClock(kFixedStepEpoch);
        srandShow(7);
        scene = buildCellularScene(showScenes()[3]);
        cell = scene->objects[0]->shader;
    }
    void TearDown() override { useSystemClock(); }

    float uniform(const std::string& name) const {
        float v = 0.0f;
        readUniform(*cell, name.c_str(), &v);
        return v;
    }
    Vec2 point(int k) const {
        char x[32];
        char y[32];
        std::snprintf(x, sizeof x, "x_vertex[%d]", k);
        std::snprintf(y, sizeof y, "y_vertex[%d]", k);
        return Vec2(uniform(x), uniform(y));
    }
    Vec2 resolution() const {
        float v[2] = {};
        readUniform(*cell, "u_resolution", v);
        return Vec2(v[0], v[1]);
    }
    // One end-phase frame after the first, as the runtime plays it: buffers
    // cleared, then the hook alone draws.
    bool endFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return scene->endHook(scene.get(), kW, kH);
    }
    // One normal-phase frame as the runtime plays it, then the clock moves on.
    void frame() {
        scene->draw();
        scene->update();
        scene->activate();
        advanceManualClock(kFrame);
    }

    std::unique_ptr<Scene> scene;
    Shader* cell = nullptr;
};

// The picture last shown. Drawn straight into the front buffer: under a
// virtual X server a swap does not reach what GL_FRONT reads back.
void showInFrontBuffer(int r, int g, int b) {
    glDrawBuffer(GL_FRONT);
    glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
}

Vec2 centre(int k) {
    return Vec2(static_cast<float>(0.1 + 0.2 * (k % 5)), static_cast<float>(0.1 + 0.2 * (k / 5)));
}
}  // namespace

TEST_F(CellularSceneTest, BuildsBackdropTwoMorphsAndTheBender) {
    EXPECT_FLOAT_EQ(scene->duration, 17.41f);
    ASSERT_EQ(scene->objects.size(), 4u);
    EXPECT_NE(dynamic_cast<CellularNoise*>(scene->objects[0].get()), nullptr);
    auto* curves1 = dynamic_cast<Lines2Lines*>(scene->objects[1].get());
    auto* curves2 = dynamic_cast<Lines2Lines*>(scene->objects[2].get());
    ASSERT_NE(curves1, nullptr);
    ASSERT_NE(curves2, nullptr);
    EXPECT_NE(dynamic_cast<MovingBezier*>(scene->objects[3].get()), nullptr);
    EXPECT_EQ(scene->startTimes, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    for (const auto& o : scene->objects) EXPECT_FLOAT_EQ(o->lifetime, 17.41f);
    EXPECT_FALSE(curves1->spin);
    EXPECT_FALSE(curves2->spin);
    // Two random morphs of five curves each: they differ.
    EXPECT_NE(curves1->sequence->generators[0]->lines[150].start, curves2->sequence->generators[0]->lines[150].start);
    // The state record (both shaders, the lighting's view) and ten curve generators.
    EXPECT_EQ(scene->garbage.size(), 11u);
    EXPECT_EQ(scene->objects[0]->position, Vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(scene->objects[3]->position, Vec3(0.0f, 0.0f, 5.0f));
}

TEST_F(CellularSceneTest, FirstHookCallUploadsTheCentresThenPointsStayWithinTheirCells) {
    scene->start();
    frame();
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(point(k), centre(k)) << k;
    }
    EXPECT_EQ(scene->objects[0]->position,
              Vec3(0.0f, 0.0f, static_cast<float>(static_cast<double>(4.993f) - 1.7)));
    EXPECT_EQ(scene->objects[1]->position, Vec3(0.0f, 0.0f, 4.993f));
    EXPECT_EQ(scene->objects[3]->position, Vec3(0.0f, 0.0f, 4.993f));

    float largest = 0.0f;
    for (int f = 0; f < 480; ++f) {  // 8 s: more than two laps
        frame();
        for (int k = 0; k < 25; ++k) {
            const float r = glm::length(point(k) - centre(k));
            ASSERT_LE(r, 0.1f + 1e-5f) << "point " << k << " frame " << f;
            largest = std::max(largest, r);
        }
    }
    EXPECT_GT(largest, 0.09f);
}

// A window of its own, since it is resized.
TEST(CellularSceneResolution, FollowsTheWindowEveryFrame) {
    constexpr int w = 288;
    constexpr int h = 216;
    useGlWindow(w, h);
    useManualClock(kFixedStepEpoch);
    auto scene = buildCellularScene(showScenes()[3]);
    const Shader* cell = scene->objects[0]->shader;
    const auto resolution = [cell] {
        float v[2] = {};
        readUniform(*cell, "u_resolution", v);
        return Vec2(v[0], v[1]);
    };
    scene->start();
    scene->update();
    EXPECT_EQ(resolution(), Vec2(w, h));

    glutReshapeWindow(w - 40, h - 40);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != w - 40; ++i) glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), w - 40);
    advanceManualClock(kFrame);
    scene->update();
    EXPECT_EQ(resolution(), Vec2(w - 40, h - 40));
    EXPECT_EQ(scene->width, w);  // the size given at build time stays

    glutReshapeWindow(w, h);
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != w; ++i) glutMainLoopEvent();
    useSystemClock();
}

// The first value rand() gives after srand(seed).
int firstAfterSeed(std::int64_t seed) {
    srandShow(static_cast<std::uint32_t>(seed));
    return randShow();
}

TEST_F(CellularSceneTest, FadeReseedsHalvesAtHalfTimeAndEndsBlack) {
    showInFrontBuffer(200, 100, 50);

    // The calendar time is the show clock's: the first call reseeds from it.
    constexpr std::int64_t kCalendar = 1'750'000'123;
    setManualTime(kCalendar * kTicksPerSecond + kTicksPerSecond / 4);
    srandShow(7);
    EXPECT_TRUE(endFrame());
    const int afterHook = randShow();
    EXPECT_EQ(afterHook, firstAfterSeed(kCalendar));
    EXPECT_NE(afterHook, firstAfterSeed(kCalendar + 1));
    EXPECT_NE(afterHook, firstAfterSeed(7)) << "the generator was not reseeded";

    advanceManualClock(2.5);
    EXPECT_TRUE(endFrame());
    auto rgb = readPixelsRgb(kW, kH);
    EXPECT_EQ(rgb[0], 100);
    EXPECT_EQ(rgb[1], 50);
    EXPECT_EQ(rgb[2], 25);
    EXPECT_EQ(rgb[rgb.size() - 3], 100);

    advanceManualClock(2.5);
    EXPECT_FALSE(endFrame());
    rgb = readPixelsRgb(kW, kH);
    EXPECT_EQ(*std::max_element(rgb.begin(), rgb.end()), 0);
}

TEST_F(CellularSceneTest, CellsShowBehindThePaleCurves) {
    scene->start();
    auto* bender = dynamic_cast<MovingBezier*>(scene->objects[3].get());
    expectViewHeld(bender->frameView, *bender->shader);  // the browser widens the curve's lines by it
    for (int f = 0; f < 60 * 8; ++f) frame();  // 8 s in: morphs and bend under way
    expectViewHeld(bender->frameView, *bender->shader);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->draw();
    glFinish();
    const auto rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/fractal_cellular_scene.png", kW, kH, rgb);
    glClearColor(0, 0, 0, 1);

    int magenta = 0;
    int pale = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) ++magenta;
            // The curves span +-0.45 at 1.507 in front of the eye: about 72 % of
            // the half-height around the centre. Outside that only cells.
            const bool middle = std::abs(x - kW / 2) < kH * 0.4 && std::abs(y - kH / 2) < kH * 0.4;
            if (!middle) {
                EXPECT_LT(std::max({p[0], p[1], p[2]}), 115) << x << "," << y;
            } else if (p[0] > 130 && p[1] > 130 && p[2] > 100) {
                ++pale;
            }
        }
    }
    EXPECT_EQ(magenta, 0);  // the backdrop fills the whole view
    EXPECT_GT(pale, 300);   // three curves of a few hundred pixels each
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
