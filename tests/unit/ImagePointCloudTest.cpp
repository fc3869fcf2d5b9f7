// The bright pixels of a picture as a point cloud (the pure half of ImageFG).
#include <gtest/gtest.h>

#include "objects/ImagePointCloud.h"

namespace {
// Hand-set pixels go through brightPixelCloud, and its flat float list is checked against numbers
// worked out by hand. Each point takes nine floats: position, then 0, 0, -1, then red, green and
// blue divided by 255. The cases start from an all-black picture, so only pixels a test sets can
// pass the brightness test.
JpegImage darkImage(int width, int height) {
    JpegImage image;
    image.allocate(width, height, false);
    return image;
}
void setPixel(JpegImage& image, int row, int column, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Three bytes per pixel are assumed, so this fits only pictures allocated as colour, with row
    // and column inside them.
    std::uint8_t* p = image.data + (static_cast<std::size_t>(row) * image.width + column) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
}
}  // namespace

TEST(ImagePointCloud, BrightnessThresholdIsASumOf50) {
    JpegImage image = darkImage(4, 1);
    setPixel(image, 0, 1, 20, 20, 10);  // 50: kept
    // Were this pixel kept, the bright part would span columns 1 to 3 and x would no longer be 0.
    setPixel(image, 0, 3, 20, 20, 9);   // 49: dropped
    const std::vector<float> cloud = brightPixelCloud(image, 100, 100);
    ASSERT_EQ(cloud.size(), 9u);
    const std::vector<float> expected = {0.0f,  0.0f,           -1.5f,          0.0f,          0.0f,
                                         -1.0f, 20.0f / 255.0f, 20.0f / 255.0f, 10.0f / 255.0f};
    EXPECT_EQ(cloud, expected);
}

TEST(ImagePointCloud, CentresTheBrightPartAndScalesByTheWindow) {
    JpegImage image = darkImage(30, 8);
    setPixel(image, 5, 10, 255, 255, 255);
    setPixel(image, 5, 20, 255, 255, 255);
    const std::vector<float> cloud = brightPixelCloud(image, 1024, 720);
    ASSERT_EQ(cloud.size(), 18u);
    // Columns 10 to 20 give a half width of 5, so column 10 lands at (0 - 5) / 1024.
    EXPECT_EQ(cloud[0], -5.0f / 1024.0f);
    // Row 5 is the only bright row, so y is 0 although the picture is 8 rows high.
    EXPECT_EQ(cloud[1], 0.0f);
    EXPECT_EQ(cloud[9], 5.0f / 1024.0f);
    EXPECT_EQ(cloud[10], 0.0f);

    // Rows grow downwards in the picture, upwards on screen.
    setPixel(image, 7, 10, 255, 255, 255);
    const std::vector<float> tall = brightPixelCloud(image, 1024, 720);
    ASSERT_EQ(tall.size(), 27u);
    EXPECT_EQ(tall[1], 1.0f / 720.0f);    // row 5, halfH = 1
    // Points follow row order, so the row 7 pixel is the third one and its y is at 2 * 9 + 1.
    EXPECT_EQ(tall[19], -1.0f / 720.0f);  // row 7
}

TEST(ImagePointCloud, DarkOrEmptyPictureGivesNoPoints) {
    EXPECT_TRUE(brightPixelCloud(darkImage(16, 16), 640, 480).empty());
    // A picture without pixel memory must give an empty cloud too.
    EXPECT_TRUE(brightPixelCloud(JpegImage(), 640, 480).empty());
}

TEST(ImagePointCloud, GreyPictureUsesItsSampleAsRgb) {
    JpegImage grey;
    ASSERT_TRUE(grey.allocate(3, 1, true));
    // The one sample counts three times: 3 * 17 = 51 reaches 50, while 3 * 16 = 48 does not.
    grey.data[0] = 17;  // 51: kept
    grey.data[1] = 16;  // 48: dropped
    grey.data[2] = 255;
    const std::vector<float> cloud = brightPixelCloud(grey, 100, 100);
    ASSERT_EQ(cloud.size(), 18u);
    EXPECT_EQ(cloud[6], 17.0f / 255.0f);
    EXPECT_EQ(cloud[8], 17.0f / 255.0f);
    // Index 15 is the red of the second point, 9 + 6.
    EXPECT_EQ(cloud[15], 1.0f);
}
