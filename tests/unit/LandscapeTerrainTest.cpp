// Terrain heights, clamping and the quad grid of a landscape patch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objects/LandscapeTerrain.h"

namespace {
constexpr int kSide = LandscapeTerrain::kImageSize;

std::vector<std::uint8_t> greyImage(std::uint8_t value) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(kSide) * kSide * 4, value);
    for (std::size_t i = 3; i < image.size(); i += 4) image[i] = 127;
    return image;
}

void setGrey(std::vector<std::uint8_t>& image, int row, int column, std::uint8_t value) {
    std::uint8_t* p = image.data() + (static_cast<std::size_t>(row) * kSide + column) * 4;
    p[0] = p[1] = p[2] = value;
}

// A black image with one white pixel: pointAt reports the full height scale
// exactly when it reads that pixel.
LandscapeTerrain markedTerrain(int row, int column, int cells = 50) {
    auto image = greyImage(0);
    setGrey(image, row, column, 255);
    return LandscapeTerrain(50.0f, 61.1f, cells, std::move(image));
}

float stubNoise(float x, float y) { return x + 2.0f * y; }
}  // namespace

TEST(LandscapeTerrain, CornersReadOppositeImageRows) {
    auto image = greyImage(0);
    setGrey(image, 255, 0, 255);
    setGrey(image, 0, 255, 200);
    const LandscapeTerrain terrain(50.0f, 61.1f, 150, std::move(image));

    EXPECT_EQ(terrain.pointAt(0.0f, 0.0f), Vec3(-25.0f, 61.1f, 25.0f));
    const Vec3 far = terrain.pointAt(150.0f, 150.0f);
    EXPECT_FLOAT_EQ(far.x, 25.0f);
    EXPECT_FLOAT_EQ(far.z, -25.0f);
    EXPECT_EQ(far.y, 200.0f / 255.0f * 61.1f);
}

TEST(LandscapeTerrain, PositionsOutsideTheGridClampTheImageAndExtrapolateXZ) {
    struct Case {
        float column, row;
        int imageRow, imageColumn;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {10.0f, -3.0f, 255, 51},    // above row 0: last image row
        {10.0f, 80.0f, 0, 51},      // below the last row: first image row
        {-7.5f, 25.0f, 128, 0},     // left of column 0: first image column
        {61.0f, 25.0f, 128, 255},   // right of the last column: last image column
        {1e30f, -1e30f, 255, 255},  // far away: still inside the image
        {-inf, inf, 0, 0},
        {std::nanf(""), 25.0f, 128, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << k.column << " row " << k.row);
        const LandscapeTerrain terrain = markedTerrain(k.imageRow, k.imageColumn);
        EXPECT_EQ(terrain.pointAt(k.column, k.row).y, 61.1f);
    }
    const LandscapeTerrain terrain = markedTerrain(0, 0);
    const Vec3 p = terrain.pointAt(-5.0f, 60.0f);
    EXPECT_FLOAT_EQ(p.x, -30.0f);
    EXPECT_FLOAT_EQ(p.z, -35.0f);
}

TEST(LandscapeTerrain, BrightnessIsTruncatedAfterTheDoubleSum) {
    struct Case {
        std::uint8_t grey;
        int brightness;
    };
    for (const Case k : {Case{255, 255}, Case{200, 200}, Case{128, 127}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.grey));
        const LandscapeTerrain terrain(50.0f, 61.1f, 50, greyImage(k.grey));
        EXPECT_EQ(terrain.pointAt(10.0f, 10.0f).y, static_cast<float>(k.brightness) / 255.0f * 61.1f);
    }
    // Channels weigh differently: pure green is brighter than pure red.
    auto image = greyImage(0);
    for (std::size_t i = 1; i < image.size(); i += 4) image[i] = 255;
    const LandscapeTerrain green(50.0f, 255.0f, 50, std::move(image));
    EXPECT_EQ(green.pointAt(3.0f, 3.0f).y, 149.0f / 255.0f * 255.0f);
}

TEST(LandscapeTerrain, VertexCountsAndSizes) {
    for (const int cells : {50, 150}) {
        SCOPED_TRACE(cells);
        const LandscapeTerrain terrain(50.0f, 61.1f, cells, greyImage(90));
        EXPECT_EQ(terrain.vertexCount(), 4 * cells * cells);
        EXPECT_EQ(terrain.byteSize(), 128 * cells * cells);
        const auto data = terrain.buildVertices(stubNoise);
        EXPECT_EQ(data.size() * sizeof(float), static_cast<std::size_t>(terrain.byteSize()));
    }
    EXPECT_EQ(LandscapeTerrain(50.0f, 1.0f, 50, greyImage(0)).vertexCount(), 10000);
    EXPECT_EQ(LandscapeTerrain(50.0f, 1.0f, 150, greyImage(0)).vertexCount(), 90000);
    EXPECT_EQ(LandscapeTerrain(50.0f, 1.0f, 150, greyImage(0)).byteSize(), 2880000);
}

TEST(LandscapeTerrain, FirstQuadStartsAtTheNearLeftCornerInGridOrder) {
    auto image = greyImage(0);
    setGrey(image, 255, 0, 255);
    const LandscapeTerrain terrain(50.0f, 61.1f, 50, std::move(image));
    const auto data = terrain.buildVertices(stubNoise);
    auto vertex = [&](int i) { return &data[static_cast<std::size_t>(i) * 8]; };

    // (r, c) = (0, 0), (0, 1), (1, 1), (1, 0): one unit per cell.
    const float expected[4][3] = {{-25, 61.1f, 25}, {-24, 0, 25}, {-24, 0, 24}, {-25, 0, 24}};
    const int gridColumn[4] = {0, 1, 1, 0};
    const int gridRow[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float* v = vertex(i);
        EXPECT_FLOAT_EQ(v[0], expected[i][0]);
        EXPECT_FLOAT_EQ(v[1], expected[i][1]);
        EXPECT_FLOAT_EQ(v[2], expected[i][2]);
        const float c = static_cast<float>(gridColumn[i]);
        const float r = static_cast<float>(gridRow[i]);
        const Vec3 n = glm::normalize(Vec3(0.5f * stubNoise(0.01f * c, 0.01f * r) + 0.5f, 1.0f,
                                           0.5f * stubNoise(0.02f * c, 0.02f * r) + 0.5f));
        EXPECT_FLOAT_EQ(v[3], n.x);
        EXPECT_FLOAT_EQ(v[4], n.y);
        EXPECT_FLOAT_EQ(v[5], n.z);
        EXPECT_FLOAT_EQ(v[6], c / 50.0f);
        EXPECT_FLOAT_EQ(v[7], r / 50.0f);
    }
    // At the grid origin both noise terms are exactly 0.5.
    EXPECT_EQ(vertex(0)[3], glm::normalize(Vec3(0.5f, 1.0f, 0.5f)).x);
    // The next quad is the next column of the same row.
    EXPECT_FLOAT_EQ(vertex(4)[0], -24.0f);
    EXPECT_FLOAT_EQ(vertex(4)[2], 25.0f);
    // The first quad of the second row starts one row further in.
    EXPECT_FLOAT_EQ(vertex(4 * 50)[0], -25.0f);
    EXPECT_FLOAT_EQ(vertex(4 * 50)[2], 24.0f);
}

TEST(LandscapeTerrain, RejectsImpossibleInput) {
    EXPECT_THROW(LandscapeTerrain(50.0f, 1.0f, 0, greyImage(0)), std::invalid_argument);
    EXPECT_THROW(LandscapeTerrain(50.0f, 1.0f, 10, std::vector<std::uint8_t>(12)), std::invalid_argument);
}
