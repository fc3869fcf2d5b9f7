// Every texture generator held to its arithmetic, byte for byte: whole images
// against the plain reference in ReferenceTextures.h, and a few pixels against
// numbers worked out once outside this code base. A generator may be
// rewritten for speed, but its pictures must stay exactly these.
//
// The literal pixels were computed once by a separate throwaway Python
// program written from the formulas alone (its own generator, noise, pairs,
// layers and escape loop, every single-precision step rounded to float32),
// so they do not share a line of code with either the generators or the
// reference here.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "ReferenceTextures.h"
#include "base/Random.h"
#include "textures/GradientNoise.h"
#include "textures/JpegImage.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureGeneratorFlat.h"
#include "textures/TextureGeneratorFractPlasma.h"
#include "textures/TextureGeneratorImage.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureGeneratorPlanarNoise.h"

namespace {
using reference::Rgb;

Rgb rgbAt(const TextureGenerator& gen, int row, int column) {
    const std::uint8_t* p = gen.pixel(row, column);
    return {p[0], p[1], p[2]};
}

// Compares every pixel with `expected` and the alpha with `alpha`; names the
// first few differences.
void expectImage(const TextureGenerator& gen, int width, int height, int alpha,
                 const std::function<Rgb(int row, int column)>& expected) {
    ASSERT_EQ(gen.width, width);
    ASSERT_EQ(gen.height, height);
    ASSERT_EQ(gen.pixels.size(), static_cast<std::size_t>(width) * height * 4);
    int differences = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const Rgb want = expected(row, column);
            const Rgb got = rgbAt(gen, row, column);
            const int gotAlpha = gen.pixel(row, column)[3];
            if (got == want && gotAlpha == alpha) continue;
            if (++differences <= 5) {
                ADD_FAILURE() << "pixel (row " << row << ", column " << column << ") is (" << got.r << ", " << got.g
                              << ", " << got.b << ", " << gotAlpha << "), wanted (" << want.r << ", " << want.g << ", "
                              << want.b << ", " << alpha << ")";
            }
        }
    }
    EXPECT_EQ(differences, 0) << "pixels differing from the reference";
}

struct PinnedPixel {
    int row, column;
    Rgb rgb;
};

void expectPins(const TextureGenerator& gen, std::initializer_list<PinnedPixel> pins) {
    for (const PinnedPixel& pin : pins) {
        const Rgb got = rgbAt(gen, pin.row, pin.column);
        EXPECT_EQ(got, pin.rgb) << "pixel (row " << pin.row << ", column " << pin.column << ") is (" << got.r << ", "
                                << got.g << ", " << got.b << ")";
    }
}
}  // namespace

TEST(GeneratorPins, FlatTruncatesEachProductOfTheColour) {
    const Vec3 colour(0.2f, 0.6f, 0.9999f);
    TextureGeneratorFlat gen(5, 3, colour);
    gen.generate();
    const Rgb want{static_cast<int>(255.0f * 0.2f), static_cast<int>(255.0f * 0.6f),
                   static_cast<int>(255.0f * 0.9999f)};
    ASSERT_EQ(want, (Rgb{51, 153, 254}));
    expectImage(gen, 5, 3, 127, [&](int, int) { return want; });
}

TEST(GeneratorPins, ImageCopiesRowMajorRgbTriples) {
    // 3 x 2 pixels, bytes 1 .. 18: pixel (row i, column j) starts at byte (3i + j) * 3.
    JpegImage image;
    ASSERT_TRUE(image.allocate(3, 2, false));
    for (int k = 0; k < 18; ++k) image.data[k] = static_cast<std::uint8_t>(k + 1);
    TextureGeneratorImage gen(&image);
    gen.generate();
    expectImage(gen, 3, 2, 127, [](int row, int column) {
        const int first = (row * 3 + column) * 3 + 1;
        return Rgb{first, first + 1, first + 2};
    });
    expectPins(gen, {{0, 1, {4, 5, 6}}, {1, 0, {10, 11, 12}}, {1, 2, {16, 17, 18}}});
}

TEST(GeneratorPins, PerlinNoiseMatchesTheOctaveSumEverywhere) {
    // The cube's 5 and the landscape's 6 octaves, and 2 and 7. A wrong first
    // amplitude scales sum and norm alike, so only rounding can show it, and
    // at 256 x 256 it does so in one pixel with 2 octaves and one with 7.
    for (int octaves : {2, 5, 6, 7}) {
        SCOPED_TRACE(testing::Message() << octaves << " octaves");
        TextureGeneratorPerlinNoise gen(256, 256, octaves);
        gen.generate();
        expectImage(gen, 256, 256, 127, [&](int row, int column) {
            const int g = reference::perlinGrey(256, 256, octaves, row, column);
            return Rgb{g, g, g};
        });
        if (octaves == 6) {
            expectPins(gen, {{0, 0, {55, 55, 55}},
                             {37, 101, {98, 98, 98}},
                             {128, 128, {54, 54, 54}},
                             {200, 17, {71, 71, 71}},
                             {255, 255, {51, 51, 51}}});
        }
        if (octaves == 2) expectPins(gen, {{123, 171, {59, 59, 59}}});
        if (octaves == 7) expectPins(gen, {{241, 84, {47, 47, 47}}});
    }
}

TEST(GeneratorPins, GradientNoiseMatchesBitForBit) {
    // The landscape reads the noise directly, so its floats are pinned too,
    // across cells on both sides of the axes.
    int differences = 0;
    for (float y = -7.3f; y < 7.5f; y += 0.173f) {
        for (float x = -9.1f; x < 9.3f; x += 0.211f) {
            const float got = gradientNoise(x, y);
            const float want = reference::noise(x, y);
            if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(want) && ++differences <= 5) {
                ADD_FAILURE() << "gradientNoise(" << x << ", " << y << ") = " << got << ", wanted " << want;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(GeneratorPins, PlanarNoiseMatchesThePairsEverywhere) {
    struct Case {
        int width, height, pairs;
        std::uint32_t seed;
    };
    // The binary cube's size and count, and a square one with fewer pairs.
    for (const Case c : {Case{128, 96, 1250, 53}, Case{256, 256, 100, 115}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.pairs << " pairs");
        const reference::PointPairs pairs = reference::drawPairs(c.seed, c.pairs);
        srandShow(c.seed);
        TextureGeneratorPlanarNoise gen(c.width, c.height, c.pairs);
        gen.generate();
        expectImage(gen, c.width, c.height, 255, [&](int row, int column) {
            const int g = reference::planarGrey(c.width, c.height, pairs, row, column);
            return Rgb{g, g, g};
        });
        if (c.pairs == 1250) {
            expectPins(gen, {{0, 0, {181, 181, 181}},
                             {47, 64, {171, 171, 171}},
                             {95, 127, {158, 158, 158}},
                             {10, 100, {178, 178, 178}},
                             {60, 30, {168, 168, 168}}});
        }
    }
}

TEST(GeneratorPins, FractPlasmaMatchesItsLayersEverywhere) {
    constexpr std::uint32_t kSeed = 53;
    const auto layers = reference::plasmaLayers(kSeed);
    srandShow(kSeed);
    TextureGeneratorFractPlasma gen;
    gen.generate();
    expectImage(gen, 256, 256, 127, [&](int row, int column) { return reference::plasmaPixel(layers, row, column); });
    expectPins(gen, {{0, 0, {10, 10, 62}},
                     {17, 33, {39, 39, 95}},
                     {128, 200, {73, 73, 125}},
                     {255, 255, {10, 10, 62}},
                     {100, 7, {99, 99, 137}}});
}

TEST(GeneratorPins, BurningShipMatchesTheEscapeCountsEverywhere) {
    // The fractal scene's backdrop.
    TextureGeneratorBurningShip gen(720, 720, 0.04f, Vec2(1.755f, 0.03f), 81);
    gen.generate();
    expectImage(gen, 720, 720, 255, [](int row, int column) {
        return reference::burningShipPixel(720, 720, 0.04f, 1.755f, 0.03f, 81, row, column);
    });
    // Surviving 8, 12, 48, 6, 81 (never escaping), 27 and 38 iterations.
    expectPins(gen, {{0, 0, {16, 19, 19}},
                     {360, 360, {24, 29, 29}},
                     {500, 100, {97, 119, 119}},
                     {719, 719, {12, 14, 14}},
                     {250, 400, {165, 201, 202}},
                     {300, 330, {55, 67, 67}},
                     {420, 300, {77, 94, 94}}});
}
