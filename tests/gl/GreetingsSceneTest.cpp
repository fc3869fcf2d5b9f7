// The greetings scene as built: its objects and timeline, the particles
// prepared off screen, the flight and the pictures it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GlContext.h"
#include "HeldView.h"
#include "UniformValue.h"
#include "ShowScenesTest.h"
#include "desktop/Presented.h"
#include "gpu/Shader.h"
#include "objects/Landscape.h"
#include "objects/Text.h"
#include "scenes/GreetingsScene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kW = 320, kH = 240;

bool cream(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r == 214 && g == 213 && b == 168; }
bool ground(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r + g + b > 60; }

class GreetingsSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useGlWindow(kW, kH);
        useManualClock(kFixedStepEpoch);
        scene = buildGreetingsScene(showScenes()[4]).release();
    }
    static void TearDownTestSuite() {
        delete scene;
        useSystemClock();
    }
    void SetUp() override { useGlWindow(kW, kH); }

    static Text* text(int i) { return dynamic_cast<Text*>(scene->objects[static_cast<std::size_t>(i)].get()); }
    static Landscape* patch(int i) { return dynamic_cast<Landscape*>(scene->objects[static_cast<std::size_t>(i)].get()); }

    static Scene* scene;
};
Scene* GreetingsSceneTest::scene = nullptr;
}  // namespace

TEST_F(GreetingsSceneTest, ObjectsAndTimeline) {
    ASSERT_EQ(scene->objects.size(), 14u);
    EXPECT_EQ(scene->duration, 24.21f);
    EXPECT_EQ(scene->width, kW);
    EXPECT_EQ(scene->height, kH);
    EXPECT_EQ(scene->startTimes, (std::vector<float>{0, 0, 0, 0, 0, 3.0f, 8.21f, 8.21f, 8.21f, 8.21f, 14.51f, 14.51f,
                                                     14.51f, 14.51f}));
    EXPECT_TRUE(scene->endHook);
    EXPECT_TRUE(scene->frameHook);
    EXPECT_EQ(scene->garbage.size(), 1u);  // the state record: both shaders, the flight and the patches' view

    const Vec3 places[5] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {-50, 0, 50}, {-50, 0, 0}};
    const int cells[5] = {150, 150, 150, 50, 50};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(patch(i), nullptr);
        EXPECT_EQ(patch(i)->position, places[i]);
        EXPECT_EQ(patch(i)->terrain.cells(), cells[i]);
        EXPECT_EQ(patch(i)->vertexCount, 4 * cells[i] * cells[i]);
        EXPECT_EQ(patch(i)->terrain.size(), 50.0f);
        EXPECT_EQ(patch(i)->terrain.heightScale(), 61.1f);
        EXPECT_EQ(patch(i)->lifetime, 24.21f);
        EXPECT_EQ(patch(i)->shader, patch(0)->shader);
        EXPECT_EQ(patch(i)->frameView, patch(0)->frameView);
    }
    // The patches cull by what the program holds, fade distance included.
    expectViewHeld(patch(0)->frameView, *patch(0)->shader);
    EXPECT_EQ(patch(0)->frameView->fadeDistance, 50.0f);

    const Vec3 creamColour(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);
    ASSERT_NE(text(5), nullptr);
    EXPECT_EQ(text(5)->text, "WE GREET");
    EXPECT_EQ(text(5)->position,
              Vec3(-static_cast<float>(glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24,
                                                        reinterpret_cast<const unsigned char*>("WE GREET"))) /
                       kW,
                   0, 0));
    EXPECT_EQ(text(5)->lifetime, 5.0f);
    EXPECT_EQ(text(5)->dissolveShare, 0.3f);
    const char* names[8] = {"Brolk", "Yastrimund", "Oflane", "Zentrova", "Kwirl", "Tovik", "QXD", "Mirabund"};
    const Vec3 at[4] = {{-0.7f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.7f, 0.5f, 0}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[i]);
        Text* t = text(6 + i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, names[i]);
        EXPECT_EQ(t->position, at[i % 4]);
        EXPECT_EQ(t->lifetime, 6.0f);
        EXPECT_EQ(t->dissolveShare, 0.4f);
        EXPECT_TRUE(t->dissolve);
        EXPECT_EQ(t->shader, patch(0)->shader);
    }
    for (int i = 5; i < 14; ++i) {
        EXPECT_EQ(text(i)->colour, creamColour);
        EXPECT_GT(text(i)->points.size(), 40u) << text(i)->text << " got no particles";
    }
}

TEST_F(GreetingsSceneTest, BuildLeavesTheWindowFramebufferBound) {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(GreetingsSceneTest, FlightPicturesAndCurtain) {
    setManualTime(kFixedStepEpoch);
    scene->start();
    double at = 0.0;
    const Shader& program = *patch(0)->shader;
    auto viewPos = [&] {
        Vec3 v;
        readUniform(program, "viewPos", &v.x);
        return v;
    };

    // 4.5 s: the title in the middle over the terrain.
    playUntil(*scene, at, 4.5, 0.1);
    auto rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/greetings_scene_4s5.png", kW, kH, rgb);
    EXPECT_GT(countPixels(rgb, kW, kW / 4, kH / 2, 3 * kW / 4, kH / 2 + 24, cream), 100) << "no title";
    EXPECT_EQ(countPixels(rgb, kW, 0, 0, kW / 4, kH / 2 - 10, cream), 0);
    EXPECT_GT(countPixels(rgb, kW, 0, 0, kW, kH / 3, ground), kW * kH / 3 * 9 / 10) << "no ground below";
    expectViewHeld(patch(0)->frameView, program);  // what the next frame's patches cull by
    Vec3 eye = viewPos();
    EXPECT_EQ(eye.x, -6.0f);
    EXPECT_NEAR(eye.z, 130.3f - 115.3f * 4.4f / 24.21f, 0.05f);

    // 10 s: four names, one in each quarter; the title is gone.
    playUntil(*scene, at, 10.0, 0.1);
    rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/greetings_scene_10s.png", kW, kH, rgb);
    const int qx[4] = {0, kW / 2, kW / 2, 0};
    const int qy[4] = {0, 0, kH / 2, kH / 2};
    for (int q = 0; q < 4; ++q) {
        EXPECT_GT(countPixels(rgb, kW, qx[q], qy[q], qx[q] + kW / 2, qy[q] + kH / 2, cream), 60) << "quarter " << q;
    }
    EXPECT_EQ(viewPos().x, -6.0f);

    // Where the glyphs of each name are at 10 s: the cream box per quarter.
    struct Box {
        int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    };
    Box glyphs[4];
    for (int q = 0; q < 4; ++q) {
        for (int y = qy[q]; y < qy[q] + kH / 2; ++y) {
            for (int x = qx[q]; x < qx[q] + kW / 2; ++x) {
                const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
                if (!cream(p[0], p[1], p[2])) continue;
                glyphs[q] = {std::min(glyphs[q].x0, x), std::min(glyphs[q].y0, y), std::max(glyphs[q].x1, x),
                             std::max(glyphs[q].y1, y)};
            }
        }
    }

    // The dissolve starts on the frame drawn when 60 % of a name's life has
    // passed, so the frames around it are played one by one and drawn.
    playUntil(*scene, at, 11.5, 0.1);
    for (int f = 0; f < 30; ++f) playUntil(*scene, at, at + 1.0 / 60.0, 1.0 / 60.0);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(text(i)->particlesStarted, 1) << text(i)->text << " never dissolved";

    // 13 s: the first names have dissolved into single points, drifting at
    // most 0.15 (in device units) away from their glyph pixels.
    playUntil(*scene, at, 13.0, 0.1);
    rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/greetings_scene_13s.png", kW, kH, rgb);
    const int driftX = static_cast<int>(0.15f * kW / 2) + 2, driftY = static_cast<int>(0.15f * kH / 2) + 2;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const Box& g = glyphs[q];
        ASSERT_GE(g.x1, g.x0) << "no glyphs at 10 s";
        const int inGlyphBox = countPixels(rgb, kW, g.x0, g.y0, g.x1 + 1, g.y1 + 1, cream);
        const int nearby = countPixels(rgb, kW, std::max(0, g.x0 - driftX), std::max(0, g.y0 - driftY),
                                       std::min(kW, g.x1 + 1 + driftX), std::min(kH, g.y1 + 1 + driftY), cream);
        const int quarter = countPixels(rgb, kW, qx[q], qy[q], qx[q] + kW / 2, qy[q] + kH / 2, cream);
        EXPECT_GT(quarter, 60) << "no particles where the name was";
        EXPECT_EQ(nearby, quarter) << "particles far from where the name was";
        EXPECT_GT(nearby - inGlyphBox, 5) << "the particles have not left the glyphs' box";
    }

    // The last normal frame is presented; the runtime keeps it aside where
    // the front buffer cannot be read, and the curtain comes down over it.
    playUntil(*scene, at, 24.2, 0.1);
    eye = viewPos();
    EXPECT_NEAR(eye.z, 15.0f + 115.3f * 0.1f / 24.21f, 0.05f);
    setFrontBufferReadable(false);
    keepPresentedFrame(kW, kH);
    glutSwapBuffers();
    advanceManualClock(0.1);  // 24.3 s: the first end-phase frame
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene->draw();  // nothing is alive any more: the patches end with the scene
    EXPECT_TRUE(scene->endHook(scene, kW, kH));
    advanceManualClock(2.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(scene->endHook(scene, kW, kH));
    rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/greetings_scene_curtain.png", kW, kH, rgb);
    auto black = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r + g + b == 0; };
    EXPECT_EQ(countPixels(rgb, kW, 0, kH - kH / 2, kW, kH, black), kW * (kH / 2)) << "top half black";
    EXPECT_GT(countPixels(rgb, kW, 0, 0, kW, kH / 4, ground), kW * kH / 4 * 9 / 10) << "the terrain below";
    advanceManualClock(2.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_FALSE(scene->endHook(scene, kW, kH));
    EXPECT_EQ(countPixels(readPixelsRgb(kW, kH), kW, 0, 0, kW, kH, black), kW * kH);
    setFrontBufferReadable(true);
}
