// The show's own pictures in data/: the logo, the four credits and the cube
// texture, read with the program's loader as the scenes read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "objects/ImagePointCloud.h"
#include "textures/JpegImage.h"

namespace {

// The windowed modes; the pictures are sized for the first.
struct Window {
    int width, height;
};
constexpr Window kSizedFor{1024, 720};
constexpr Window kWindows[] = {{1024, 720}, {640, 480}};

// Visible width and height in model units of a pi/4 perspective at a depth.
double visibleHeight(double depth) { return 2.0 * depth * std::tan(3.14159265358979 / 8.0); }
double visibleWidth(double depth, const Window& w) { return visibleHeight(depth) * w.width / w.height; }

int pixelSum(const JpegImage& image, int row, int column) {
    return image.sample(row, column, 0) + image.sample(row, column, 1) + image.sample(row, column, 2);
}
bool bright(const JpegImage& image, int row, int column) {
    return pixelSum(image, row, column) >= kBrightPixelSum;
}

struct Extent {
    double width = 0.0, height = 0.0;  // model units
};
Extent cloudExtent(const std::vector<float>& cloud) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i + 8 < cloud.size(); i += 9) {
        minX = std::min(minX, cloud[i]);
        maxX = std::max(maxX, cloud[i]);
        minY = std::min(minY, cloud[i + 1]);
        maxY = std::max(maxY, cloud[i + 1]);
    }
    return {maxX - minX, maxY - minY};
}

struct Picture {
    const char* file;
    int width, height;
    double depth;          // distance in front of the eye where its points appear
    double minShare, maxShare;  // share of the window's width its bright part spans
    double offsetX, offsetY;    // where the scene puts its centre, model units
};

// The logo's points sit 2.007 units in front of the title camera; the
// credits' 2.0705 units in front of the credit camera, at their offsets.
const Picture kPictures[] = {
    {"g_4.dat", 789, 151, 2.007, 0.25, 1.0 / 3.0, 0.0, 0.0},
    {"g_0.dat", 447, 136, 2.0705, 0.14, 0.20, -0.55, 0.55},
    {"g_1.dat", 447, 136, 2.0705, 0.14, 0.20, 0.65, 0.51},
    {"g_2.dat", 447, 136, 2.0705, 0.14, 0.20, 0.75, -0.01},
    {"g_3.dat", 447, 136, 2.0705, 0.14, 0.20, -0.73, -0.21},
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.file; }

class ShowPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(ShowPicture, IsAnRgbJpegOfItsSize) {
    const Picture& p = GetParam();
    const JpegImage image = loadJpegImage(p.file);
    ASSERT_FALSE(image.empty()) << p.file;
    EXPECT_EQ(image.grey, 0) << p.file << " must have three components for the point cloud";
    EXPECT_EQ(image.width, p.width);
    EXPECT_EQ(image.height, p.height);
}

TEST_P(ShowPicture, BrightLetteringOnABlackBorder) {
    const Picture& p = GetParam();
    const JpegImage image = loadJpegImage(p.file);
    ASSERT_FALSE(image.empty()) << p.file;
    constexpr int kBorder = 8;
    int brightCount = 0, borderBright = 0;
    for (int r = 0; r < image.height; ++r)
        for (int c = 0; c < image.width; ++c) {
            if (!bright(image, r, c)) continue;
            ++brightCount;
            if (r < kBorder || c < kBorder || r >= image.height - kBorder || c >= image.width - kBorder)
                ++borderBright;
        }
    const int total = image.width * image.height;
    EXPECT_EQ(borderBright, 0) << p.file;
    EXPECT_GT(brightCount, total / 20) << p.file;
    EXPECT_LT(brightCount, total / 2) << p.file;
}

// Compression ringing would show as lone faint dots around the strokes:
// every bright pixel has bright company among its eight neighbours.
TEST_P(ShowPicture, NoStrayPointsFromCompression) {
    const Picture& p = GetParam();
    const JpegImage image = loadJpegImage(p.file);
    ASSERT_FALSE(image.empty()) << p.file;
    int lonely = 0;
    for (int r = 1; r < image.height - 1; ++r)
        for (int c = 1; c < image.width - 1; ++c) {
            if (!bright(image, r, c)) continue;
            int company = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) company += (dr || dc) && bright(image, r + dr, c + dc);
            lonely += company < 2;
        }
    EXPECT_EQ(lonely, 0) << p.file;
}

TEST_P(ShowPicture, SpansItsShareOfTheWindow) {
    const Picture& p = GetParam();
    const JpegImage image = loadJpegImage(p.file);
    ASSERT_FALSE(image.empty()) << p.file;
    const Extent e = cloudExtent(brightPixelCloud(image, kSizedFor.width, kSizedFor.height));
    const double share = e.width / visibleWidth(p.depth, kSizedFor);
    EXPECT_GE(share, p.minShare) << p.file;
    EXPECT_LE(share, p.maxShare) << p.file;
}

// Smaller windows make every image pixel a larger share of the view: the
// pictures must still fit where the scenes put them.
TEST_P(ShowPicture, StaysOnScreenInEveryWindowedMode) {
    const Picture& p = GetParam();
    const JpegImage image = loadJpegImage(p.file);
    ASSERT_FALSE(image.empty()) << p.file;
    for (const Window& w : kWindows) {
        const Extent e = cloudExtent(brightPixelCloud(image, w.width, w.height));
        EXPECT_LT(std::fabs(p.offsetX) + e.width / 2.0, visibleWidth(p.depth, w) / 2.0) << p.file << " at " << w.width;
        EXPECT_LT(std::fabs(p.offsetY) + e.height / 2.0, visibleHeight(p.depth) / 2.0) << p.file << " at " << w.width;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShowPicture, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The credits stand beside each other on one screen: no two overlap.
TEST(ShowPictures, CreditsDoNotOverlap) {
    struct Box {
        double left, right, bottom, top;
    };
    for (const Window& w : kWindows) {
        std::vector<Box> boxes;
        for (const Picture& p : kPictures) {
            if (std::string(p.file) == "g_4.dat") continue;
            const JpegImage image = loadJpegImage(p.file);
            ASSERT_FALSE(image.empty()) << p.file;
            const Extent e = cloudExtent(brightPixelCloud(image, w.width, w.height));
            boxes.push_back({p.offsetX - e.width / 2, p.offsetX + e.width / 2, p.offsetY - e.height / 2,
                             p.offsetY + e.height / 2});
        }
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const bool apart = boxes[a].right < boxes[b].left || boxes[b].right < boxes[a].left ||
                                   boxes[a].top < boxes[b].bottom || boxes[b].top < boxes[a].bottom;
                EXPECT_TRUE(apart) << "credits " << a << " and " << b << " at " << w.width;
            }
    }
}

// A kind-2 textured cube copies the picture into 256-pixel rows: it must be
// 256 x 256 RGB, with light lines on a dark ground.
TEST(ShowPictures, CubeTextureIsA256SquareOfLineArt) {
    const JpegImage image = loadJpegImage("line_logo_texture.jpg");
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.grey, 0);
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);
    int lines = 0, ground = 0;
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) {
            const int sum = pixelSum(image, r, c);
            lines += sum >= 300;
            ground += sum < 120;
        }
    EXPECT_GT(lines, 256 * 256 / 20);
    EXPECT_GT(ground, 256 * 256 / 3);
}

}  // namespace
