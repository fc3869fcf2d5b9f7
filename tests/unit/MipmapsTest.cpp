// CPU mipmap levels: the size of every level and the box filter's means.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "textures/Mipmaps.h"

namespace {

std::vector<std::uint8_t> solid(int width, int height, std::uint8_t value) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, value);
}

}  // namespace

TEST(Mipmaps, EveryLevelHalvesEachSideDownToOnePixel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    const std::vector<Case> cases = {
        {720, 720, {{360, 360}, {180, 180}, {90, 90}, {45, 45}, {22, 22}, {11, 11}, {5, 5}, {2, 2}, {1, 1}}},
        {128, 96, {{64, 48}, {32, 24}, {16, 12}, {8, 6}, {4, 3}, {2, 1}, {1, 1}}},
        {64, 64, {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {1, 5, {{1, 2}, {1, 1}}},
        {3, 1, {{1, 1}}},
        {1, 1, {}},
        {0, 4, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> image = solid(c.width, c.height, 7);
        const std::vector<MipLevel> levels = mipLevelsBelow(image.data(), c.width, c.height);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << " x " << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << " x " << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.width << " x " << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].pixels.size(), static_cast<std::size_t>(levels[i].width) * levels[i].height * 4);
            EXPECT_EQ(levels[i].pixels, solid(levels[i].width, levels[i].height, 7)) << "a flat image stays flat";
        }
    }
}

TEST(Mipmaps, EachPixelIsTheRoundedMeanOfItsBlock) {
    // 3 x 2, pixels written as R, G, B, A; halving floors, so the odd third
    // column falls outside the only block.
    const std::vector<std::uint8_t> image = {
        0,  10, 255, 1,   4,  20, 255, 2,   100, 0, 9, 50,   //
        8,  30, 255, 3,   13, 41, 254, 4,   200, 0, 9, 51,
    };
    const MipLevel level = halveLevel(image.data(), 3, 2);
    ASSERT_EQ(level.width, 1);
    ASSERT_EQ(level.height, 1);
    // (0+4+8+13)/4 = 6.25, (10+20+30+41)/4 = 25.25, (255*3+254)/4 = 254.75, (1+2+3+4)/4 = 2.5.
    EXPECT_EQ(level.pixels, (std::vector<std::uint8_t>{6, 25, 255, 3}));

    // A column of 1 x 3: the single column pairs with itself, the odd last
    // row falls outside.
    const std::vector<std::uint8_t> column = {0, 0, 0, 0, 100, 50, 3, 255, 9, 9, 9, 9};
    const MipLevel half = halveLevel(column.data(), 1, 3);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{50, 25, 2, 128}));

    // A row of 4 x 1: the single row pairs with itself.
    const std::vector<std::uint8_t> row = {0, 0, 0, 0, 2, 4, 6, 8, 10, 10, 10, 10, 20, 21, 22, 23};
    const MipLevel narrow = halveLevel(row.data(), 4, 1);
    ASSERT_EQ(narrow.width, 2);
    EXPECT_EQ(narrow.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 15, 16, 16, 17}));
}
