// Every generator the show builds at start-up, at the show's own sizes and
// seeds, pinned by a digest of its output bytes. The digests were taken from
// the straightforward one-sample-at-a-time code; any faster way of computing
// the same pictures must reproduce them bit for bit, and the random generator
// must be left exactly where that code left it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "objects/LandscapeTerrain.h"
#include "textures/GradientNoise.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureGeneratorFractPlasma.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureGeneratorPlanarNoise.h"

namespace {
// FNV-1a, 64 bits: enough to tell any two pictures apart here.
std::uint64_t digest(const void* data, std::size_t bytes) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

template <typename T>
std::uint64_t digest(const std::vector<T>& v) {
    return digest(v.data(), v.size() * sizeof(T));
}

std::string hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::vector<std::uint8_t> generated(TextureGenerator&& generator) {
    generator.generate();
    return std::move(generator.pixels);
}

struct Case {
    const char* name;
    std::uint32_t seed;
    std::function<std::vector<std::uint8_t>()> make;
    const char* digest;  // of the output bytes
    int nextDraw;        // what rand gives right after the generator
};
}  // namespace

TEST(GeneratorDigest, EveryStartUpGeneratorGivesItsRecordedPicture) {
    const Case cases[] = {
        {"Perlin 256 x 256, 5 octaves", 53,
         [] { return generated(TextureGeneratorPerlinNoise(256, 256, 5)); }, "b0a45d77e340501f", 211},
        {"Perlin 256 x 256, 6 octaves", 1,
         [] { return generated(TextureGeneratorPerlinNoise(256, 256, 6)); }, "c087d76d1f071315", 41},
        {"Perlin 100 x 60, 3 octaves", 1,
         [] { return generated(TextureGeneratorPerlinNoise(100, 60, 3)); }, "eab2b3d596790db2", 41},
        {"planar 128 x 96, 1250 pairs", 7,
         [] { return generated(TextureGeneratorPlanarNoise(128, 96, 1250)); }, "26cbd72a6bda33da", 14456},
        {"planar 256 x 256, 100 pairs", 53,
         [] { return generated(TextureGeneratorPlanarNoise(256, 256, 100)); }, "f49478db9ff9eb19", 7627},
        {"planar 37 x 23, 61 pairs", 9, [] { return generated(TextureGeneratorPlanarNoise(37, 23, 61)); },
         "e44c53da84a6423d", 10809},
        {"plasma", 115, [] { return generated(TextureGeneratorFractPlasma()); }, "1303770ddc621895", 11319},
        {"Burning Ship 720 x 720", 1,
         [] { return generated(TextureGeneratorBurningShip(720, 720, 0.04f, Vec2(1.755f, 0.03f), 81)); },
         "200a8d75189c39c6", 41},
        {"Burning Ship 256 x 256", 1,
         [] { return generated(TextureGeneratorBurningShip(256, 256, 0.04f, Vec2(1.755f, 0.03f), 81)); },
         "0e6d3714e4a44bf2", 41},
        {"Burning Ship 101 x 67, wide view", 1,
         [] { return generated(TextureGeneratorBurningShip(101, 67, 1.3f, Vec2(0.4f, 0.5f), 40)); },
         "7a988233a9910385", 41},
    };
    for (const Case& c : cases) {
        srandShow(c.seed);
        const std::vector<std::uint8_t> bytes = c.make();
        EXPECT_EQ(hex(digest(bytes)), c.digest) << c.name;
        EXPECT_EQ(randShow(), c.nextDraw) << c.name << ": random draws";
    }
}

TEST(GeneratorDigest, LandscapeVerticesKeepTheirRecordedBytes) {
    TextureGeneratorPerlinNoise heights(LandscapeTerrain::kImageSize, LandscapeTerrain::kImageSize, 6);
    heights.generate();
    const struct {
        int cells;
        const char* digest;
    } cases[] = {{150, "bf14f70e586f6d59"}, {50, "7b7bcfa5dfa0dcb6"}, {7, "a6c8d0d3025f9b78"}};
    for (const auto& c : cases) {
        const LandscapeTerrain terrain(50.0f, 61.1f, c.cells, heights.pixels);
        EXPECT_EQ(hex(digest(terrain.buildVertices(gradientNoise))), c.digest) << c.cells << " cells";
    }
}

TEST(GeneratorDigest, GradientNoiseKeepsItsRecordedValues) {
    // Inside and well outside the corners the show's images use, negative too.
    std::vector<float> values;
    for (float y = -140.0f; y < 140.0f; y += 0.73f) {
        for (float x = -140.0f; x < 140.0f; x += 0.61f) values.push_back(gradientNoise(x, y));
    }
    values.push_back(gradientNoise(3.0e9f, -4.0e9f));
    EXPECT_EQ(hex(digest(values)), "6ecfad6086998391");
}
