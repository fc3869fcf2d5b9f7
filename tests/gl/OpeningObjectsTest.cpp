// The opening scene's objects on the manual clock: the quad's laps, the
// textured cube's turn and textures, the binary cube's counting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "../unit/JpegFixture.h"
#include "GlContext.h"
#include "objects/BinaryCube.h"
#include "objects/SimpleQuad.h"
#include "objects/TexturedCube.h"
#include "textures/TextureGeneratorBurningShip.h"

namespace {
constexpr TimePoint kT0 = 1'767'225'600LL * kTicksPerSecond;

// Texel (x, y) of level 0 of a texture, as RGB.
std::vector<std::uint8_t> textureRgb(GLuint texture, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!rgb.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

class ObjectsOnManualClock : public testing::Test {
protected:
    void SetUp() override {
        useGlWindow(320, 240);
        useManualClock(kT0);
    }
    void TearDown() override { useSystemClock(); }
};

// Runs the test body's cube-building in a scratch directory, where it may
// write its own line_logo_texture.jpg without touching the shipped one.
class ImageCubeInScratchDir : public ObjectsOnManualClock {
protected:
    void SetUp() override {
        ObjectsOnManualClock::SetUp();
        home = std::filesystem::current_path();
        scratch = fixture::tempPath("cube_dir");
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
    }
    void TearDown() override {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(scratch);
        ObjectsOnManualClock::TearDown();
    }
    std::filesystem::path home;
    std::string scratch;
};
}  // namespace

TEST_F(ObjectsOnManualClock, QuadFliesItsLapRestsAtMinusThreeAndJumpsHome) {
    const Vec3 home(5.5f, 0.25f, -1.0f);
    SimpleQuad quad(home, Vec3(0.47843137f, 0.5254902f, 0.7137255f), 2.0f, 0.01f);
    EXPECT_EQ(quad.vertices[0], -0.01f);  // the square spans -size .. size, z = -size
    EXPECT_EQ(quad.vertices[2], -0.01f);
    int w = 0, h = 0;
    const auto texels = textureRgb(quad.texture.get(), w, h);
    ASSERT_EQ(w, 64);
    EXPECT_EQ(texels[0], 122);
    EXPECT_EQ(texels[1], 134);
    EXPECT_EQ(texels[texels.size() - 1], 182);

    quad.start();
    quad.update();  // the route now holds the lap's start
    advanceManualClock(1.0);
    quad.update();
    EXPECT_EQ(quad.position, home);  // drawn values lag one update
    EXPECT_FLOAT_EQ(quad.route.current.x, 5.5f - 8.5f * 0.5f);
    EXPECT_FLOAT_EQ(quad.route.current2.x, 180.0f);

    advanceManualClock(0.98);  // within 0.03 s of the lap's end: at rest
    quad.update();
    EXPECT_EQ(quad.route.current, Vec3(-3.0f, 0.25f, -1.0f));
    advanceManualClock(0.02);  // exactly the lap time: not over yet
    quad.update();
    EXPECT_EQ(quad.position, Vec3(-3.0f, 0.25f, -1.0f));
    EXPECT_EQ(quad.angle, 360.0f);
    advanceManualClock(0.01);  // strictly past: a new lap from home
    quad.update();
    EXPECT_EQ(quad.route.current, home);
    quad.update();
    EXPECT_EQ(quad.position, home);
    EXPECT_EQ(quad.angle, 0.0f);
}

TEST_F(ObjectsOnManualClock, TexturedCubeTurnsPerFrameAboutAWobblingAxis) {
    TexturedCube cube(0.5f, TexturedCube::kPerlinNoise);
    cube.position = Vec3(2.0f, -1.5f, 0.0f);
    EXPECT_EQ(cube.vertices[0], -0.5f);
    EXPECT_EQ(cube.vertices[8 * 8], 0.5f);  // vertex 8 sits at +0.5
    cube.start();
    EXPECT_EQ(cube.spinMatrix(), cube.modelMatrix());  // unrotated at first
    for (int i = 0; i < 100; ++i) {
        advanceManualClock(0.5);
        cube.update();
    }
    EXPECT_NEAR(cube.angle, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cube.spinTime, 50.0f);
    EXPECT_EQ(cube.spinMatrix()[3], Vec4(2.0f, -1.5f, 0.0f, 1.0f));
    int w = 0, h = 0;
    textureRgb(cube.texture.get(), w, h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
}

TEST_F(ObjectsOnManualClock, TexturedCubeKindsUploadTheirGenerators) {
    // Kind 3 (Burning Ship) texel (row 0, column 0) equals the generator's.
    TextureGeneratorBurningShip ship(256, 256, 0.04f, Vec2(1.755f, 0.03f), 81);
    ship.generate();
    TexturedCube cube(0.5f, TexturedCube::kBurningShip);
    int w = 0, h = 0;
    const auto texels = textureRgb(cube.texture.get(), w, h);
    ASSERT_EQ(w, 256);
    const int row = 200, column = 13;
    const std::size_t t = (static_cast<std::size_t>(row) * 256 + column) * 3;
    EXPECT_EQ(texels[t], ship.pixel(row, column)[0]);
    EXPECT_EQ(texels[t + 2], ship.pixel(row, column)[2]);

    testing::internal::CaptureStderr();
    TexturedCube none(0.5f, 7);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no texture kind 7"), std::string::npos);
    textureRgb(none.texture.get(), w, h);
    EXPECT_EQ(w, 0);
}

TEST_F(ImageCubeInScratchDir, ImageCubeTakesAnyImageSizeAndGrey) {
    fixture::writeFlatRgbJpeg(TexturedCube::kImageFile, 40, 24, 30, 200, 90);
    {
        TexturedCube cube(0.5f, TexturedCube::kImage);
        int w = 0, h = 0;
        const auto texels = textureRgb(cube.texture.get(), w, h);
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 24);
        ASSERT_EQ(texels.size(), 40u * 24u * 3u);
        EXPECT_NEAR(texels[(23 * 40 + 39) * 3 + 1], 200, 3);
    }
    std::vector<std::uint8_t> grey(16 * 16, 120);
    fixture::writeJpeg(TexturedCube::kImageFile, 16, 16, 1, JCS_GRAYSCALE, grey);
    {
        TexturedCube cube(0.5f, TexturedCube::kImage);
        int w = 0, h = 0;
        const auto texels = textureRgb(cube.texture.get(), w, h);
        ASSERT_EQ(w, 16);
        EXPECT_NEAR(texels[0], 120, 3);
        EXPECT_EQ(texels[0], texels[1]);
        EXPECT_EQ(texels[0], texels[2]);
    }
}

TEST_F(ImageCubeInScratchDir, ImageCubeWithoutItsFileIsEmptyButDraws) {
    testing::internal::CaptureStderr();
    TexturedCube cube(0.5f, TexturedCube::kImage);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading JPEG file line_logo_texture.jpg!");
    int w = -1, h = -1;
    textureRgb(cube.texture.get(), w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(BinaryCubeFaces, CornersRoutesAndOutwardDirections) {
    useGlWindow(320, 240);
    BinaryCube cube(Vec3(0.0f), 0.8f, 1.0625f, 0.5f);
    ASSERT_EQ(cube.faces.size(), 6u);
    const Vec3 x0[4] = {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    const Vec3 z1[4] = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(cube.faces[0]->corners[n], x0[n]);
        EXPECT_EQ(cube.faces[5]->corners[n], z1[n]);
    }
    EXPECT_EQ(cube.faces[2]->corners[1], Vec3(0.5f, -0.5f, -0.5f));
    EXPECT_EQ(BinaryCube::outward(3), Vec3(0.0f, 1.0f, 0.0f));
    // Face k has 128 rest routes plus one extra per count with bit k set:
    // 64 of the 128 counts, so 192 routes each.
    for (const auto& face : cube.faces) EXPECT_EQ(face->routes.size(), 192u);
    // Face 0: count 0 rests, count 1 goes out along -x and back.
    const auto& r = cube.faces[0]->routes;
    EXPECT_EQ(r[0].to, Vec3(0.0f));
    EXPECT_FLOAT_EQ(r[0].duration, 1.0625f);
    EXPECT_EQ(r[1].to, Vec3(-0.8f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(r[1].duration, 0.53125f);
    EXPECT_EQ(r[2].from, Vec3(-0.8f, 0.0f, 0.0f));
    EXPECT_EQ(r[2].to, Vec3(0.0f));
}

TEST_F(ObjectsOnManualClock, BinaryCubeCountsThroughTheOpeningScene) {
    // 60 frames a second for the cube's 17.05 s life and a little beyond:
    // every route change costs a frame, so count 16 begins just after 17 s.
    BinaryCube cube(Vec3(0.0f), 0.8f, 1.0625f, 0.5f);
    cube.lifetime = 17.05f;
    cube.start();
    EXPECT_EQ(cube.spinMatrix(), Mat4(1.0f));

    const double dt = 1.0 / 60.0;
    double firstMove[6] = {-1, -1, -1, -1, -1, -1};
    float farthest[6] = {0, 0, 0, 0, 0, 0};
    bool zeroAndOneApart = false;
    bool zeroAloneInCountOne = true;
    int frames = 0;
    for (double t = 0.0; t < 17.6; t += dt, ++frames) {
        cube.update();
        for (int k = 0; k < 6; ++k) {
            const float out = glm::dot(cube.faces[k]->location, BinaryCube::outward(k));
            EXPECT_GE(out, 0.0f) << "face " << k << " moved inwards";
            farthest[k] = std::max(farthest[k], out);
            if (out > 0.0f && firstMove[k] < 0.0) firstMove[k] = t;
        }
        const float out0 = -cube.faces[0]->location.x;
        const float out1 = cube.faces[1]->location.x;
        if (out0 > 0.3f && out1 > 0.3f) zeroAndOneApart = true;
        if (t > 1.0625 && t < 2.0) {
            for (int k = 1; k < 6; ++k) zeroAloneInCountOne &= cube.faces[k]->location == Vec3(0.0f);
        }
        advanceManualClock(dt);
    }
    EXPECT_TRUE(zeroAloneInCountOne);
    EXPECT_TRUE(zeroAndOneApart);
    EXPECT_NEAR(firstMove[0], 1.0625, 0.1);  // count 1
    EXPECT_NEAR(firstMove[1], 2.125, 0.1);   // count 2
    EXPECT_NEAR(firstMove[2], 4.25, 0.15);   // count 4
    EXPECT_NEAR(firstMove[3], 8.5, 0.3);     // count 8
    EXPECT_GT(firstMove[4], 17.0);           // count 16 only
    EXPECT_LT(firstMove[4], 17.4);
    EXPECT_LT(firstMove[5], 0.0);  // never within the scene
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(farthest[k], 0.8f) << "face " << k;
    EXPECT_NEAR(cube.angle, 0.05f * static_cast<float>(frames), 0.01f);
}
