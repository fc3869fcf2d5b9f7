// ImageFG in a real context: a picture's bright pixels drawn as points, and
// the files it cannot use.
#include <gtest/gtest.h>

#include <cstdio>

#include "../unit/JpegFixture.h"
#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/ImageFG.h"
#include "objects/ImagePointCloud.h"

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Points in clip space at their (x, y), in their own colour.
const char* kPointVertex =
    "#version 410\nlayout(location = 0) in vec3 aPos;\nlayout(location = 2) in vec3 aColour;\n"
    "uniform mat4 model;\nout vec3 colour;\n"
    "void main() { gl_Position = vec4((model * vec4(aPos, 1.0)).xy, 0.0, 1.0);"
    " colour = aColour; }\n";
const char* kPointFragment =
    "#version 410\nin vec3 colour;\nout vec4 FragColor;\n"
    "void main() { FragColor = vec4(colour, 1.0); }\n";

class ImageFGPoints : public testing::Test {
protected:
    void SetUp() override { useGlWindow(kWidth, kHeight); }
    // The image keeps a plain pointer to the shader, so the shader must outlive every draw. The
    // vertex stage puts all points at the same depth, so the depth test is switched off to keep it
    // from rejecting any of them.
    void drawOnBlack(ImageFG& image, Shader& shader) {
        image.shader = &shader;
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        image.draw();
    }
};
}  // namespace

TEST_F(ImageFGPoints, DrawsTheBrightBlockAroundItsPosition) {
    // A white 8 x 8 block in a black 32 x 16 picture.
    const std::string path = fixture::tempPath("block.jpg");
    std::vector<std::uint8_t> samples(32 * 16 * 3, 0);
    for (int row = 0; row < 8; ++row) {
        for (int column = 8; column < 16; ++column) {
            // Three bytes per pixel, row by row: the block's first pixel (row 0, column 8) fills
            // samples 24 to 26, its last (row 7, column 15) samples 717 to 719.
            for (int c = 0; c < 3; ++c) samples[(row * 32 + column) * 3 + c] = 255;
        }
    }
    fixture::writeJpeg(path, 32, 16, 3, JCS_RGB, samples);
    ImageFG image(path);
    // Each point takes 9 floats, hence the division. JPEG is lossy, so the exact count comes from
    // running the cloud function on the same file and window size; the bounds below, 64 block
    // pixels and 512 picture pixels, hold independently of it.
    EXPECT_EQ(image.vertexCount, static_cast<int>(brightPixelCloud(loadJpegImage(path), kWidth, kHeight).size() / 9));
    EXPECT_GE(image.vertexCount, 64);
    EXPECT_LE(image.vertexCount, 32 * 16);

    Shader shader(kPointVertex, "", kPointFragment);
    // Clip x 0.5 lands on column (0.5 + 1) / 2 * 320 = 240, the one sampled below as kWidth * 3 /
    // 4.
    image.position = Vec3(0.5f, 0.0f, 0.0f);  // three quarters across the window
    drawOnBlack(image, shader);
    const auto rgb = readPixelsRgb(kWidth, kHeight);
    writePng("/tmp/velmorante_imagefg.png", kWidth, kHeight, rgb);
    const std::size_t centre = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth * 3 / 4) * 3;
    EXPECT_GT(rgb[centre], 200);
    // Column 80 mirrors the block's place on the other side of the middle; black here shows that
    // the points moved with the position instead of spreading over the window.
    const std::size_t left = (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 4) * 3;
    EXPECT_EQ(rgb[left], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::remove(path.c_str());
}

TEST_F(ImageFGPoints, MissingOrFourComponentFilesGiveNoPoints) {
    Shader shader(kPointVertex, "", kPointFragment);
    const std::string missing = fixture::tempPath("missing.jpg");
    // Capturing has to start before the constructor, since that is where the message is written.
    testing::internal::CaptureStderr();
    ImageFG none(missing);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error reading JPEG file " + missing + "!");
    EXPECT_EQ(none.vertexCount, 0);
    // Drawing an image with no points must also be harmless; the glGetError check at the end
    // covers this draw and the next one.
    drawOnBlack(none, shader);

    const std::string cmyk = fixture::tempPath("cmyk_fg.jpg");
    // This file exists and is well formed, unlike the missing one; what sets it apart is its four
    // components per pixel.
    fixture::writeJpeg(cmyk, 8, 8, 4, JCS_CMYK, std::vector<std::uint8_t>(8 * 8 * 4, 0));
    testing::internal::CaptureStderr();
    ImageFG refused(cmyk);
    // Only the path is looked for, so the rest of the message may change freely.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(cmyk), std::string::npos);
    EXPECT_EQ(refused.vertexCount, 0);
    drawOnBlack(refused, shader);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::remove(cmyk.c_str());
}

TEST_F(ImageFGPoints, GreyPictureBecomesGreyPoints) {
    const std::string path = fixture::tempPath("grey_fg.jpg");
    // A uniform grey of 100 in all 64 pixels, each of which is expected to become a point.
    fixture::writeJpeg(path, 8, 8, 1, JCS_GRAYSCALE, std::vector<std::uint8_t>(8 * 8, 100));
    ImageFG image(path);
    ASSERT_EQ(image.vertexCount, 64);
    // The buffer holds the only copy: the first point's colour from there.
    float point[9] = {};
    glBindBuffer(GL_ARRAY_BUFFER, image.vbo.get());
    // Reads the first point's 9 floats; the last three, 6 to 8, are its colour.
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof point, point);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(point[6], point[7]);
    EXPECT_EQ(point[6], point[8]);
    // 100 / 255 is about 0.392; the tolerance of 0.02, roughly 5 of 255 levels, leaves room for
    // JPEG rounding.
    EXPECT_NEAR(point[6], 100.0f / 255.0f, 0.02f);
    std::remove(path.c_str());
}
