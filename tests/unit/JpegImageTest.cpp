// Loading JPEG files: colour and grey files, and the inputs that must not
// corrupt memory (other component counts, huge sizes, missing or bad files).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "JpegFixture.h"
#include "textures/JpegImage.h"

namespace {
void expectNear(int actual, int expected) {
    EXPECT_NEAR(actual, expected, 3);
}
}  // namespace

TEST(JpegImage, LoadsAColourFileTopRowFirst) {
    // Top half red, bottom half blue: 16 x 16, blocks of whole 8 x 8 units.
    const std::string path = fixture::tempPath("colour.jpg");
    std::vector<std::uint8_t> samples;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (row < 8)
                samples.insert(samples.end(), {200, 30, 40});
            else
                samples.insert(samples.end(), {20, 40, 220});
        }
    }
    fixture::writeJpeg(path, 16, 16, 3, JCS_RGB, samples);

    const JpegImage image = loadJpegImage(path);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.grey, 0);
    expectNear(image.data[0], 200);
    expectNear(image.data[1], 30);
    expectNear(image.data[2], 40);
    const int last = (16 * 16 - 1) * 3;
    expectNear(image.data[last], 20);
    expectNear(image.data[last + 2], 220);
    std::remove(path.c_str());
}

TEST(JpegImage, GreyFileKeepsOneSampleAndReadsAsRgb) {
    const std::string path = fixture::tempPath("grey.jpg");
    std::vector<std::uint8_t> samples(8 * 8, 90);
    fixture::writeJpeg(path, 8, 8, 1, JCS_GRAYSCALE, samples);

    const JpegImage image = loadJpegImage(path);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.grey, 1);
    EXPECT_EQ(image.bytesPerPixel(), 1);
    for (int c = 0; c < 3; ++c) expectNear(image.sample(7, 7, c), 90);
    std::remove(path.c_str());
}

TEST(JpegImage, RefusesFourComponentFilesWithOneLine) {
    const std::string path = fixture::tempPath("cmyk.jpg");
    std::vector<std::uint8_t> samples(8 * 8 * 4, 100);
    fixture::writeJpeg(path, 8, 8, 4, JCS_CMYK, samples);

    testing::internal::CaptureStderr();
    const JpegImage image = loadJpegImage(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(err, "Cannot use JPEG file " + path + ": it has 4 colour components (only grey or RGB)\n");
    std::remove(path.c_str());
}

TEST(JpegImage, RefusesSizesTooLargeForATexture) {
    // 40 000 x 40 000 RGB pixels would need 4.8 GB as RGB and overflow int.
    const std::string path = fixture::tempPath("huge.jpg");
    fixture::writeFlatRgbJpeg(path, 8, 8, 10, 10, 10);
    fixture::patchJpegSize(path, 40000, 40000);

    testing::internal::CaptureStderr();
    const JpegImage image = loadJpegImage(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(err, "Cannot use JPEG file " + path + ": 40000 x 40000 pixels is too large\n");
    std::remove(path.c_str());
}

TEST(JpegImage, MissingFileGivesTheMessageWithoutLineBreakAndAnEmptyImage) {
    const std::string path = fixture::tempPath("no_such_file.jpg");
    testing::internal::CaptureStderr();
    const JpegImage image = loadJpegImage(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(err, "Error reading JPEG file " + path + "!");
}

TEST(JpegImageDeathTest, UndecodableFileEndsWithTheLibraryMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = fixture::tempPath("not_a.jpg");
    fixture::writeText(path, "this is plain text, not a picture\n");
    EXPECT_EXIT(loadJpegImage(path), testing::ExitedWithCode(EXIT_FAILURE), "Not a JPEG file");
    std::remove(path.c_str());
}

TEST(JpegImage, AllocateRefusesImpossibleSizes) {
    JpegImage image;
    EXPECT_FALSE(image.allocate(0, 5, false));
    EXPECT_FALSE(image.allocate(-1, 5, false));
    EXPECT_FALSE(image.allocate(70000, 70000, true));
    EXPECT_TRUE(image.empty());
    ASSERT_TRUE(image.allocate(2, 1, false));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.data[5], 0);
}
