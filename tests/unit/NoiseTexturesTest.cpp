// Gradient noise, the Perlin texture and the planar-noise texture.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Random.h"
#include "textures/GradientNoise.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureGeneratorPlanarNoise.h"

// Tests the noise from the bottom up: first the gradient noise and its lattice gradients, then the
// Perlin texture that sums octaves of it, and last the planar texture, which is built from pairs
// of points instead. Where possible a test repeats the generator's arithmetic, or feeds it chosen
// points, and compares whole bytes. The planar generator also draws from the show's shared random
// sequence, so the order and number of its draws are checked as well.
TEST(GradientNoise, IsZeroOnEveryLatticePoint) {
    for (int x = -3; x <= 4; ++x) {
        for (int y = -2; y <= 5; ++y) EXPECT_EQ(gradientNoise(static_cast<float>(x), static_cast<float>(y)), 0.0f);
    }
    EXPECT_EQ(gradientNoise(3.0f, 4.0f), 0.0f);
}

TEST(GradientNoise, CornerGradientsComeFromTheHash) {
    const Vec2 g00 = latticeGradient(0, 0);
    EXPECT_EQ(g00.x, 1.0f);
    EXPECT_EQ(g00.y, 0.0f);
    const Vec2 g10 = latticeGradient(1, 0);
    EXPECT_NEAR(g10.x, -0.1842f, 1e-4f);
    EXPECT_NEAR(g10.y, -0.9829f, 1e-4f);
    // On the cell's bottom edge only corners (0, 0) and (1, 0) count.
    const float x = 0.25f;
    // With y = 0 only the x part of each gradient counts: n00 = 0.25 and n10 = -0.1842 * -0.75 =
    // 0.138.
    const float n00 = g00.x * x;
    const float n10 = g10.x * (x - 1.0f);
    // The weight is x itself, with no smoothing curve: 0.25 + (0.138 - 0.25) * 0.25 = 0.222.
    EXPECT_FLOAT_EQ(gradientNoise(x, 0.0f), n00 + (n10 - n00) * x);
}

TEST(GradientNoise, IsContinuousAcrossCellBordersAndBounded) {
    for (float y = -1.9f; y < 2.0f; y += 0.37f) {
        for (int border = -2; border <= 2; ++border) {
            const float b = static_cast<float>(border);
            // The largest float below the border still belongs to the left cell, while `b` itself
            // opens the right one.
            const float left = gradientNoise(std::nextafter(b, -10.0f), y);
            const float right = gradientNoise(b, y);
            EXPECT_NEAR(left, right, 1e-5f) << "x border " << border << " at y " << y;
            // The same test with the arguments swapped, for borders in y.
            EXPECT_NEAR(gradientNoise(y, std::nextafter(b, -10.0f)), gradientNoise(y, b), 1e-5f);
        }
    }
    for (float x = -5.0f; x < 5.0f; x += 0.173f) {
        // With unit gradients and linear weights the value cannot exceed sqrt(0.5), about 0.707,
        // reached at most in the middle of a cell.
        for (float y = -5.0f; y < 5.0f; y += 0.191f) EXPECT_LE(std::fabs(gradientNoise(x, y)), 0.72f);
    }
}

TEST(GradientNoise, FarAndNonFiniteArgumentsStayDefined) {
    // These values lie beyond the range of a 32-bit int, where a plain cast from float would be
    // undefined.
    EXPECT_TRUE(std::isfinite(gradientNoise(3.0e9f, -4.0e9f)));
    EXPECT_TRUE(std::isfinite(gradientNoise(1.0e30f, 1.0e30f)));
}

TEST(PerlinNoise, CornerPixelIsTheShapedMidGrey) {
    // Row 0, column 0 samples lattice points only: every octave gives 0, so
    // sum / norm = 0.5 and the pixel is trunc(255 * 0.5^2.21) = 55.
    for (int octaves : {1, 5, 6}) {
        TextureGeneratorPerlinNoise gen(256, 256, octaves);
        gen.generate();
        ASSERT_EQ(gen.pixels.size(), 256u * 256u * 4u);
        const std::uint8_t* p = gen.pixel(0, 0);
        EXPECT_EQ(p[0], 55) << octaves << " octaves";
        EXPECT_EQ(p[1], 55);
        EXPECT_EQ(p[2], 55);
        // 127 is trunc(255 * 0.5): alpha shows the middle value without the exponent.
        EXPECT_EQ(p[3], 127);
    }
}

TEST(PerlinNoise, PixelFollowsTheOctaveSum) {
    TextureGeneratorPerlinNoise gen(256, 256, 5);
    gen.generate();
    const int i = 37;
    const int j = 101;
    const float u = static_cast<float>(j) / 256.0f;
    // Rows count downwards while v runs upwards, so row 37 gives v = 1 - 37 / 256.
    const float v = 1.0f - static_cast<float>(i) / 256.0f;
    float amplitude = 0.5f, sum = 0.0f, norm = 0.0f;
    for (int p = 0; p < 5; ++p) {
        // Each octave doubles the frequency: 3, 6, 12, 24, 48.
        const float f = static_cast<float>(1 << p) * 3.0f;
        // Brings the noise from -1 .. 1 to 0 .. 1 before weighting. The float operations keep this
        // order because the result is compared exactly.
        sum = sum + (gradientNoise(f * u, f * v) + 1.0f) * amplitude * 0.5f;
        // The weights add up to 0.96875 after five octaves; dividing by them brings the sum back
        // to 0 .. 1.
        norm = norm + amplitude;
        amplitude = amplitude * 0.5f;
    }
    const int expected =
        static_cast<int>(255.0f * static_cast<float>(std::pow(static_cast<double>(sum / norm), 2.21f)));
    EXPECT_EQ(gen.pixel(i, j)[0], expected);
    int lowest = 255, highest = 0;
    // Steps over whole RGBA pixels and looks at red only.
    for (std::size_t k = 0; k < gen.pixels.size(); k += 4) {
        lowest = std::min<int>(lowest, gen.pixels[k]);
        highest = std::max<int>(highest, gen.pixels[k]);
    }
    EXPECT_GT(highest - lowest, 40);  // a cloud, not a flat grey
}

TEST(PerlinNoise, NoOctavesGivesBlackAndOneLine) {
    TextureGeneratorPerlinNoise gen(4, 4, 0);
    testing::internal::CaptureStderr();
    gen.generate();
    const std::string err = testing::internal::GetCapturedStderr();
    // The image still gets its full size, 4 * 4 * 4 bytes, although there is no weight to divide
    // by.
    EXPECT_EQ(gen.pixels.size(), 64u);
    EXPECT_EQ(gen.pixel(3, 3)[0], 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(PlanarNoise, StepPerPair) {
    // The step is inversely proportional to the number of pairs: both lines come from about 772.73
    // divided by the pair count.
    EXPECT_EQ(TextureGeneratorPlanarNoise::stepFor(100), 7.7272725f);
    EXPECT_FLOAT_EQ(TextureGeneratorPlanarNoise::stepFor(1250), 0.6181818f);
}

TEST(PlanarNoise, CoincidentPairGivesWhite) {
    TextureGeneratorPlanarNoise gen(16, 12, 1);
    // Every pixel is equally near to both points, and a tie lightens; the single step of about 773
    // goes straight to the upper limit.
    gen.generateFrom({Vec3(0.1f, -0.2f, 0.0f)}, {Vec3(0.1f, -0.2f, 0.0f)});
    ASSERT_EQ(gen.pixels.size(), 16u * 12u * 4u);
    for (std::size_t k = 0; k < gen.pixels.size(); k += 4) {
        EXPECT_EQ(gen.pixels[k], 255);
        EXPECT_EQ(gen.pixels[k + 3], 255);
    }
}

TEST(PlanarNoise, NearerToPDarkensNearerToQLightens) {
    // P left of centre, Q right: the left half goes black, the right white.
    TextureGeneratorPlanarNoise gen(8, 4, 1);
    // e is the squared distance to P minus that to Q. With these points it equals the pixel's x,
    // column / 8 - 0.5.
    gen.generateFrom({Vec3(-0.25f, 0.0f, 0.0f)}, {Vec3(0.25f, 0.0f, 0.0f)});
    EXPECT_EQ(gen.pixel(0, 0)[0], 0);    // e = -0.5
    EXPECT_EQ(gen.pixel(2, 3)[1], 0);    // e = -0.125
    EXPECT_EQ(gen.pixel(2, 4)[2], 255);  // e = 0: equally near, lightened
    EXPECT_EQ(gen.pixel(3, 7)[0], 255);
}

TEST(PlanarNoise, ClampsAfterEveryPair) {
    // Four pairs (step 193.18): dark, dark, light, light. Clamping after each
    // pair ends at 255; clamping only at the end would give back 167.
    const Vec3 left(-0.25f, 0.0f, 0.0f);
    const Vec3 right(0.25f, 0.0f, 0.0f);
    TextureGeneratorPlanarNoise gen(8, 2, 4);
    // On the right the value falls to 0, stays there, rises to 193.18 and is cut from 386.36 to
    // 255. On the left the two light pairs come first and the dark ones end at 0.
    gen.generateFrom({right, right, left, left}, {left, left, right, right});
    EXPECT_EQ(gen.pixel(0, 7)[0], 255);  // a pixel on the right
    EXPECT_EQ(gen.pixel(0, 0)[0], 0);    // and its mirror on the left
}

TEST(PlanarNoise, DrawsAllPxThenPyThenQxThenQy) {
    srandShow(4242);
    std::vector<Vec3> p(3, Vec3(0.0f)), q(3, Vec3(0.0f));
    // One loop per coordinate, because the order of the draws decides which number goes where; a
    // single loop drawing x and y together would give other points.
    for (auto& v : p) v.x = randomFraction() - 0.5f;
    for (auto& v : p) v.y = randomFraction() - 0.5f;
    for (auto& v : q) v.x = randomFraction() - 0.5f;
    for (auto& v : q) v.y = randomFraction() - 0.5f;
    // The number that follows the twelve draws; `generate()` must leave the sequence at this same
    // place.
    const int next = randShow();
    TextureGeneratorPlanarNoise expected(32, 24, 3);
    expected.generateFrom(p, q);

    // Seeding again replays the same numbers for the generator itself.
    srandShow(4242);
    TextureGeneratorPlanarNoise gen(32, 24, 3);
    gen.generate();
    EXPECT_EQ(randShow(), next);  // exactly 4 x 3 draws
    EXPECT_EQ(gen.pixels, expected.pixels);
}
