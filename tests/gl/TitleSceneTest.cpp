// The title scene built in a real window and played on the manual clock at
// 30 frames per second (llvmpipe is slow): its log, garbage and object table, the planes' hand
// over, the riders in front of the camera, pictures checked in regions, and
// the wipe.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "../TitlePalette.h"
#include "GlContext.h"
#include "gpu/Draw.h"
#include "objects/Lines2Lines.h"
#include "objects/SnubSquarePlane.h"
#include "objects/Sprites.h"
#include "objects/Text.h"
#include "scenes/TitleScene.h"
#include "scenes/SceneTable.h"

namespace {
using namespace title_palette;

constexpr int kWidth = 512;
constexpr int kHeight = 360;
constexpr TimePoint kStart = kFixedStepEpoch;

using Rgb = std::vector<std::uint8_t>;
using PixelTest = std::function<bool(int r, int g, int b)>;

// Pixels in the box [x0, x1) x [y0, y1) (GL rows, bottom = 0) that pass.
int countPixels(const Rgb& rgb, int x0, int y0, int x1, int y1, const PixelTest& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
            n += test(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
        }
    }
    return n;
}

class TitleSceneGl : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kWidth, kHeight);
        useManualClock(kStart);
        scene = buildTitleScene(showScenes()[1]);
    }
    void TearDown() override {
        scene.reset();
        useSystemClock();
    }

    float sceneSeconds() const { return elapsedSeconds(scene->startTime); }

    // One frame of the frame loop: clear, then draw / update / activate while
    // the scene's time runs, or the end hook once it is up.
    bool frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        bool running = true;
        if (sceneSeconds() < scene->duration) {
            scene->draw();
            scene->update();
            scene->activate();
        } else {
            if (scene->endFrameCount == 0) {
                scene->draw();
                scene->update();
                scene->activate();
            }
            running = scene->endHook(scene.get(), kWidth, kHeight);
            ++scene->endFrameCount;
        }
        return running;
    }

    // Plays frames until the scene time reaches `seconds`; returns that frame.
    Rgb playUntil(double seconds, const std::function<void()>& everyFrame = {}) {
        while (true) {
            const bool due = sceneSeconds() >= seconds;
            frame();
            if (everyFrame) everyFrame();
            if (due) return readPixelsRgb(kWidth, kHeight);
            advanceManualClock(1.0 / 30.0);
        }
    }

    bool drawnThisFrame(std::size_t i) const { return scene->active[i] && scene->objects[i]->isAlive(); }

    std::unique_ptr<Scene> scene;
};
}  // namespace

TEST_F(TitleSceneGl, LogsElevenLinesAndKeepsNineExtras) {
    std::ifstream log("scene_2.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    const std::vector<std::string> expected = {
        "Loaded shaders.",         "Added to garbage collector.", "Made regular plane 1.",   "Made regular plane 2.",
        "Made regular plane 3.",   "Made first sprites.",         "Remaining sprites done.", "Line 2 line generator added.",
        "Added generators to gc.", "Loaded logo.",                "Initialized scene."};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(scene->garbage.size(), 9u);  // the state record (with both shaders), eight generators
    EXPECT_EQ(scene->duration, 27.0f);
    EXPECT_TRUE(scene->frameHook);
    EXPECT_TRUE(scene->endHook);

    // Both line figures morph through the same eight generators of the garbage.
    auto* polar = dynamic_cast<Lines2Lines*>(scene->objects[1].get());
    auto* linear = dynamic_cast<Lines2Lines*>(scene->objects[2].get());
    ASSERT_TRUE(polar && linear);
    EXPECT_EQ(polar->sequence->generators, linear->sequence->generators);
    EXPECT_EQ(polar->sequence->morphKind, 1);
    EXPECT_EQ(linear->sequence->morphKind, 0);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(polar->sequence->generators[i], scene->garbage[1 + i].get());
}

TEST_F(TitleSceneGl, ObjectTableInDrawOrder) {
    struct Row {
        float start, lifetime;
        Vec3 position;
    };
    const Row rows[] = {
        {0, 9.0f, {-7, 2, 0}},       {0, 13.5f, {-0.5f, 0, 3}}, {0, 13.5f, {0.5f, 0, 3}}, {9.0f, 9.0f, {-7, 2, -1}},
        {18.0f, 9.5f, {-7, 2, 0}},   {22.61f, 3.0f, {1, 0, 3}}, {17.77f, 3.0f, {1, 0, 3}}, {4.33f, 4.1f, {1, 0, 3}},
        {8.81f, 4.1f, {1, 0, 3}},    {4.33f, 3.98f, {}},        {8.81f, 3.5f, {}},         {12.81f, 4.46f, {0, 0, 0}},
        {17.77f, 4.34f, {}},         {22.61f, 4.0f, {}},
    };
    ASSERT_EQ(scene->objects.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(scene->startTimes[i], rows[i].start) << "object " << i + 1;
        EXPECT_EQ(scene->objects[i]->lifetime, rows[i].lifetime) << "object " << i + 1;
        if (!dynamic_cast<Text*>(scene->objects[i].get())) {
            EXPECT_EQ(scene->objects[i]->position, rows[i].position) << "object " << i + 1;
        }
    }
    const int kinds[] = {0, 2, 1};
    const std::size_t planes[] = {0, 3, 4};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(dynamic_cast<SnubSquarePlane&>(*scene->objects[planes[k]]).kind, kinds[k]);
    const int counts[] = {360, 240, 480, 360};
    for (int b = 0; b < 4; ++b) EXPECT_EQ(dynamic_cast<Sprites&>(*scene->objects[5 + b]).cloud.count, counts[b]);
    auto& maker = dynamic_cast<Text&>(*scene->objects[9]);
    EXPECT_EQ(maker.text, "TRASKIEL");
    EXPECT_FLOAT_EQ(maker.position.x, -static_cast<float>(draw::textWidth("TRASKIEL")) / kWidth);
    EXPECT_EQ(dynamic_cast<Text&>(*scene->objects[13]).text, "SOLVEHAVEN 2022");
}

TEST_F(TitleSceneGl, PlaysItsTimelineAndWipes) {
    scene->start();
    int bothPlanes = 0;
    int ridersOff = 0;
    int ridersChecked = 0;
    std::vector<bool> activeBefore = scene->active;
    const auto checkFrame = [&] {
        if (drawnThisFrame(0) && drawnThisFrame(3)) ++bothPlanes;
        // A rider alive in this frame's hook sits 0.507 in front of the eye
        // (the eye moves from x = 1 to x = 5 over 27 s on the camera clock,
        // started with the scene); one started just now keeps its builder
        // place until the next hook.
        const float eyeX = 1.0f + 4.0f * sceneSeconds() / 27.0f;
        for (std::size_t i : {1u, 2u, 5u, 6u, 7u, 8u, 11u}) {
            if (!activeBefore[i] || !scene->objects[i]->isAlive()) continue;
            const Vec3 p = scene->objects[i]->position;
            const float sideways = i == 1 ? -0.5f : i == 2 ? 0.5f : 0.0f;
            ++ridersChecked;
            if (std::fabs(p.x - eyeX - sideways) > 1e-3f || std::fabs(p.y) > 1e-5f || std::fabs(p.z - 4.493f) > 1e-4f) {
                ++ridersOff;
            }
        }
        activeBefore = scene->active;
    };

    // 2 s: the snub plane all over, both line figures left and right.
    Rgb rgb = playUntil(2.0, checkFrame);
    writePng("/tmp/title_02.png", kWidth, kHeight, rgb);
    EXPECT_EQ(countPixels(rgb, 0, 0, kWidth, kHeight, black), 0);
    EXPECT_GT(countPixels(rgb, 0, 0, kWidth / 2, kHeight, teal), 1000);
    const int side = static_cast<int>(0.5 / std::tan(std::acos(-1.0) / 8) / 2.007 * kHeight / 2);  // 0.5 units across
    EXPECT_GT(countPixels(rgb, kWidth / 2 - side - 50, kHeight / 2 - 50, kWidth / 2 - side + 50, kHeight / 2 + 50, grey), 20);
    EXPECT_GT(countPixels(rgb, kWidth / 2 + side - 50, kHeight / 2 - 50, kWidth / 2 + side + 50, kHeight / 2 + 50, grey), 20);
    EXPECT_LT(countPixels(rgb, kWidth / 2 - 30, kHeight / 2 - 30, kWidth / 2 + 30, kHeight / 2 + 30, grey), 5);

    // 6 s: "TRASKIEL" in the middle, burst 3 around it.
    rgb = playUntil(6.0, checkFrame);
    writePng("/tmp/title_06.png", kWidth, kHeight, rgb);
    EXPECT_GT(countPixels(rgb, kWidth / 2 - 60, kHeight / 2, kWidth / 2 + 60, kHeight / 2 + 20, white), 100);
    EXPECT_GT(countPixels(rgb, kWidth / 2 - 100, kHeight / 2 - 100, kWidth / 2 + 100, kHeight / 2 - 5, grey), 40);

    // 15 s: the logo on the truncated-square plane; no line figures any more.
    rgb = playUntil(15.0, checkFrame);
    writePng("/tmp/title_15.png", kWidth, kHeight, rgb);
    const int logoBox[] = {kWidth / 2 - 180, kHeight / 2 - 50, kWidth / 2 + 180, kHeight / 2 + 50};
    EXPECT_GT(countPixels(rgb, logoBox[0], logoBox[1], logoBox[2], logoBox[3], logoGold), 300);
    EXPECT_EQ(countPixels(rgb, 0, 0, kWidth, kHeight, logoGold),
              countPixels(rgb, logoBox[0], logoBox[1], logoBox[2], logoBox[3], logoGold));

    // 19 s: the rhombitrihexagonal plane: gold triangles and teal squares everywhere.
    rgb = playUntil(19.0, checkFrame);
    writePng("/tmp/title_19.png", kWidth, kHeight, rgb);
    for (int qx = 0; qx < 2; ++qx) {
        for (int qy = 0; qy < 2; ++qy) {
            const int x0 = qx * kWidth / 2, y0 = qy * kHeight / 2;
            EXPECT_GT(countPixels(rgb, x0, y0, x0 + kWidth / 2, y0 + kHeight / 2, gold), 800);
            EXPECT_GT(countPixels(rgb, x0, y0, x0 + kWidth / 2, y0 + kHeight / 2, teal), 800);
        }
    }

    playUntil(26.9, checkFrame);
    EXPECT_EQ(bothPlanes, 0);
    EXPECT_EQ(ridersOff, 0);
    EXPECT_GT(ridersChecked, 1000);

    // The wipe: half the window black after 2.5 s, done at 5.01 s.
    playUntil(27.0);
    const TimePoint wipeStart = now();
    bool running = true;
    while (running && elapsedSeconds(wipeStart) < 2.5f) {
        advanceManualClock(1.0 / 30.0);
        running = frame();
    }
    rgb = readPixelsRgb(kWidth, kHeight);
    writePng("/tmp/title_wipe.png", kWidth, kHeight, rgb);
    EXPECT_TRUE(running);
    EXPECT_EQ(countPixels(rgb, 0, 0, kWidth / 2 - 4, kHeight, black), (kWidth / 2 - 4) * kHeight);
    EXPECT_EQ(countPixels(rgb, kWidth / 2 + 4, 0, kWidth, kHeight, black), 0);
    while (running) {
        advanceManualClock(1.0 / 30.0);
        running = frame();
    }
    EXPECT_NEAR(elapsedSeconds(wipeStart), 5.01f, 1.0f / 30.0f);
}

