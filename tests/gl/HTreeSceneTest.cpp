// The H-tree scene as built: one turning tree in front of a fixed camera,
// and a 7-second fade.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "HeldView.h"
#include "UniformValue.h"
#include "ShowScenesTest.h"
#include "gpu/Shader.h"
#include "objects/HTree.h"
#include "scenes/HTreeScene.h"
#include "scenes/SceneTable.h"

namespace {
constexpr int kW = 300, kH = 200;
// The slate blue, lit: blue clearly above red and green.
bool slate(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return b > 60 && b > r + 20 && b > g + 15; }
}  // namespace

TEST(HTreeScene, OneTreeTurningInTheMiddleThenAFade) {
    useGlWindow(kW, kH);
    useManualClock(kFixedStepEpoch);
    auto scene = buildHTreeScene(showScenes()[5]);
    ASSERT_EQ(scene->objects.size(), 1u);
    EXPECT_EQ(scene->duration, 10.21f);
    EXPECT_EQ(scene->startTimes, std::vector<float>{0.0f});
    auto* tree = dynamic_cast<HTree*>(scene->objects[0].get());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->lifetime, 10.21f);
    EXPECT_EQ(tree->vertexCount, 510);
    ASSERT_TRUE(scene->frameHook);

    const Shader& program = *tree->shader;
    auto uniformMat = [&](const char* name) {
        Mat4 m;
        readUniform(program, name, &m[0][0]);
        return m;
    };
    const Mat4 viewBefore = uniformMat("view");
    EXPECT_EQ(viewBefore, lookAt(Vec3(0, 0, 3), Vec3(0), Vec3(0, 1, 0)));
    expectViewHeld(tree->frameView, program);  // the browser widens the tree's lines by it

    scene->start();
    double at = 0.0;
    playUntil(*scene, at, 0.0, 0.1);
    auto rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/htree_scene_0s.png", kW, kH, rgb);
    // The tree fills about half the height around the centre; nothing
    // outside its reach (+-0.47 by +-0.33 at 1.5 units from the eye).
    const int inside = countPixels(rgb, kW, kW / 2 - 60, kH / 2 - 40, kW / 2 + 60, kH / 2 + 40, slate);
    EXPECT_GT(inside, 800);
    EXPECT_EQ(countPixels(rgb, kW, 0, 0, kW, kH / 8, slate), 0);
    EXPECT_EQ(countPixels(rgb, kW, 0, 0, kW / 8, kH, slate), 0);

    playUntil(*scene, at, 5.105, 0.1);
    rgb = readPixelsRgb(kW, kH);
    writePng("/tmp/htree_scene_5s.png", kW, kH, rgb);
    EXPECT_GT(countPixels(rgb, kW, 0, 0, kW, kH, slate), 800);
    EXPECT_EQ(uniformMat("view"), viewBefore) << "the frame hook must not move the camera";
    expectViewHeld(tree->frameView, program);
    const Mat4 model = uniformMat("model");
    EXPECT_NEAR(model[0][1], 0.5f, 1e-3f);  // turned by 30 degrees

    // The fade: going on through 7 s, done on the first call at 7 s.
    playUntil(*scene, at, 10.3, 0.1);
    EXPECT_TRUE(scene->endHook(scene.get(), kW, kH));
    advanceManualClock(3.5);
    EXPECT_TRUE(scene->endHook(scene.get(), kW, kH));
    advanceManualClock(3.49);
    EXPECT_TRUE(scene->endHook(scene.get(), kW, kH));
    advanceManualClock(0.01);
    EXPECT_FALSE(scene->endHook(scene.get(), kW, kH));
    useSystemClock();
}
