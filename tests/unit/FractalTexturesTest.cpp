// Flat, image, plasma and Burning Ship textures against their arithmetic.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Random.h"
#include "textures/JpegImage.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureGeneratorFlat.h"
#include "textures/TextureGeneratorFractPlasma.h"
#include "textures/TextureGeneratorImage.h"

namespace {
// Packs a pixel's first three bytes as 0xRRGGBB, the layout of the plasma's palette and combined
// values, and leaves alpha out.
int rgbOf(const std::uint8_t* p) {
    return (p[0] << 16) | (p[1] << 8) | p[2];
}
}  // namespace

TEST(FlatTexture, TruncatesEachChannel) {
    struct Case {
        Vec3 colour;
        int r, g, b;
    };
    // The last case tells truncating from rounding: 0.999 * 255 = 254.745 must give 254, not 255.
    const Case cases[] = {
        {Vec3(0.47843137f, 0.5254902f, 0.7137255f), 122, 134, 182},
        {Vec3(1.0f, 1.0f, 1.0f), 255, 255, 255},
        {Vec3(0.999f, 0.0f, 0.0f), 254, 0, 0},
    };
    for (const Case& c : cases) {
        TextureGeneratorFlat gen(64, 64, c.colour);
        gen.generate();
        ASSERT_EQ(gen.pixels.size(), 4096u * 4u);
        for (std::size_t k = 0; k < gen.pixels.size(); k += 4) {
            ASSERT_EQ(gen.pixels[k], c.r);
            ASSERT_EQ(gen.pixels[k + 1], c.g);
            ASSERT_EQ(gen.pixels[k + 2], c.b);
            ASSERT_EQ(gen.pixels[k + 3], 127);
        }
    }
}

TEST(FlatTexture, SizeTooLargeForATextureGivesAnEmptyGrid) {
    // 70 000 x 70 000 RGBA bytes would overflow int: one line, nothing made.
    TextureGeneratorFlat gen(70000, 70000, Vec3(1.0f, 1.0f, 1.0f));
    // Capturing has to begin before generate, which prints the line. The message names the size
    // asked for, while width and height drop to 0 to agree with the empty pixels.
    testing::internal::CaptureStderr();
    gen.generate();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gen.width, 0);
    EXPECT_EQ(gen.height, 0);
    EXPECT_TRUE(gen.pixels.empty());
    EXPECT_EQ(err, "Texture of 70000 x 70000 pixels cannot be made; using an empty one\n");
}

TEST(ImageTexture, CopiesRgbAndSpreadsGrey) {
    JpegImage rgb;
    // With false the image holds three bytes a pixel, here six in all; with true, as for the grey
    // one below, a single byte that goes to all three channels.
    ASSERT_TRUE(rgb.allocate(2, 1, false));
    const std::uint8_t bytes[] = {10, 20, 30, 40, 50, 60};
    std::copy(std::begin(bytes), std::end(bytes), rgb.data);
    TextureGeneratorImage gen(&rgb);
    gen.generate();
    EXPECT_EQ(gen.width, 2);
    EXPECT_EQ(gen.height, 1);
    const std::vector<std::uint8_t> expected = {10, 20, 30, 127, 40, 50, 60, 127};
    EXPECT_EQ(gen.pixels, expected);

    JpegImage grey;
    ASSERT_TRUE(grey.allocate(2, 1, true));
    grey.data[0] = 7;
    grey.data[1] = 200;
    TextureGeneratorImage greyGen(&grey);
    greyGen.generate();
    const std::vector<std::uint8_t> spread = {7, 7, 7, 127, 200, 200, 200, 127};
    EXPECT_EQ(greyGen.pixels, spread);

    // Never allocated, so there is nothing to copy: the generator must end with a grid of size 0.
    JpegImage empty;
    TextureGeneratorImage emptyGen(&empty);
    emptyGen.generate();
    EXPECT_EQ(emptyGen.width, 0);
    EXPECT_TRUE(emptyGen.pixels.empty());
}

TEST(Plasma, PaletteEntries) {
    const auto p = TextureGeneratorFractPlasma::palette();
    // The entries fall into three ramps: grey in steps of 4 (63 * 4 = 252 = 0xFC), blue equal to
    // the index (127 = 0x7F), then from 128 on grey with doubled blue. Entry 200 is 72 steps in:
    // 72 = 0x48, and 144 = 0x90.
    const std::pair<int, int> cases[] = {{0, 0x000000},   {63, 0xFCFCFC},  {64, 0x000040}, {127, 0x00007F},
                                         {128, 0x000000}, {200, 0x484890}, {255, 0x7F7FFE}};
    for (auto [index, colour] : cases) EXPECT_EQ(p[index], colour) << "entry " << index;
}

TEST(Plasma, CombinedChannelTruncatesAtEveryLayer) {
    // 252 in every layer: 7, 22, 53, 116, 242.
    TextureGeneratorFractPlasma gen;
    for (auto& layer : gen.layers) std::fill(layer.begin(), layer.end(), 0xFCFCFC);
    // The layers weigh 1/32, 1/16, 1/8, 1/4 and 1/2, and the sum is cut to an integer after each:
    // 252/8 + 22 = 53.5 becomes 53. Cutting only once at the end would give 244 instead of 242.
    gen.combineLayers();
    EXPECT_EQ(gen.combined[0], 0xF2F2F2);
    EXPECT_EQ(gen.combined[256 * 256 - 1], 0xF2F2F2);

    // Just the first two layers: 252/32 -> 7, then 252/16 + 7 -> 22.
    for (int i = 2; i < 5; ++i) std::fill(gen.layers[i].begin(), gen.layers[i].end(), 0);
    // A second run on the same object must start its sums from zero, not add to the 242 already
    // there.
    gen.combineLayers();
    EXPECT_EQ(gen.combined[5] & 0xFF, 22);
}

TEST(Plasma, SeedsEachLayerFromEverySecondDraw) {
    // 2048, 512, 128, 32, 8 draws for cells of 8 .. 128, columns outer.
    srandShow(99);
    // Builds the expected corners by hand from the same random sequence. The order of the loops
    // matters, as each point takes the next two draws: all rows of one column, then the next
    // column.
    std::vector<std::vector<int>> seeds(5);
    const auto palette = TextureGeneratorFractPlasma::palette();
    int draws = 0;
    for (int i = 0; i < 5; ++i) {
        const int s = 8 << i;
        for (int x = 0; x < 256; x += s) {
            for (int y = 0; y < 256; y += s) {
                // The first draw of each pair is thrown away, but it must be made or all later
                // colours would shift.
                randShow();
                seeds[i].push_back(palette[randShow() & 0xFF]);
                draws += 2;
            }
        }
    }
    EXPECT_EQ(draws, 2048 + 512 + 128 + 32 + 8);
    // The draw that follows all 2728. If generate leaves the generator at this same value, it made
    // exactly as many draws.
    const int next = randShow();

    // Back to the same seed, so that generate sees the sequence just recorded.
    srandShow(99);
    TextureGeneratorFractPlasma gen;
    gen.generate();
    EXPECT_EQ(randShow(), next);
    for (int i = 0; i < 5; ++i) {
        const int s = 8 << i;
        std::size_t n = 0;
        for (int x = 0; x < 256; x += s) {
            for (int y = 0; y < 256; y += s) {
                // Layers are stored row by row though seeded by columns. The seeds can still be
                // read after generate because filling keeps the corner points.
                ASSERT_EQ(gen.layers[i][static_cast<std::size_t>(y) * 256 + x], seeds[i][n++])
                    << "layer " << i << " corner " << x << "," << y;
            }
        }
    }
    // The picture is the combined layers, alpha 127, no channel above 243.
    EXPECT_EQ(rgbOf(gen.pixel(17, 33)), gen.combined[17 * 256 + 33]);
    EXPECT_EQ(gen.pixel(17, 33)[3], 127);
    for (int c : gen.combined) {
        // 243 is what the brightest palette channel, 254, reaches when all five layers have it: 7,
        // 22, 53, 116, 243.
        ASSERT_LE((c >> 16) & 0xFF, 243);
        ASSERT_LE(c & 0xFF, 243);
    }
}

TEST(Plasma, FillBlendsCornersWithCosineWeights) {
    // One layer with a 128 cell: corners only at (0,0), (0,128), (128,0), (128,128).
    TextureGeneratorFractPlasma gen;
    auto& layer = gen.layers[4];
    std::fill(layer.begin(), layer.end(), 0);
    layer[0] = 0x0000FE;                // o
    layer[128] = 0x000000;              // u (column 128)
    layer[128 * 256] = 0x000000;        // v (row 128)
    layer[128 * 256 + 128] = 0x000000;  // w
    gen.fillLayer(layer, 128);
    EXPECT_EQ(layer[0], 0x0000FE);  // the seeded point is kept
    // Half-way along the top edge: wj = 0.5, wk = 0 -> 254 * 0.5 = 127.
    EXPECT_EQ(layer[64], 127);
    // Half-way down and across: weight 0.25 -> 63.
    EXPECT_EQ(layer[64 * 256 + 64], 63);
}

TEST(BurningShip, NonEscapingAndInstantlyEscapingPoints) {
    // 2 x 2 with zoom 1 around (0, 0): pixel (row 1, column 1) views c = (0, 0).
    TextureGeneratorBurningShip inside(2, 2, 1.0f, Vec2(0.0f, 0.0f), 81);
    // c = 0 stays at 0, so it survives all 81 iterations and gets the full colour: 0.64705884 *
    // 255 = 165 for red. Alpha is 255 here, not the 127 of the other textures.
    inside.generate();
    const std::vector<std::uint8_t> calm(inside.pixel(1, 1), inside.pixel(1, 1) + 4);
    EXPECT_EQ(calm, (std::vector<std::uint8_t>{165, 201, 202, 255}));

    // Zoom 4: pixel (0, 0) views c = (-4, -4), |c|^2 = 32 > 10: black at once.
    TextureGeneratorBurningShip outside(2, 2, 4.0f, Vec2(0.0f, 0.0f), 81);
    outside.generate();
    const std::vector<std::uint8_t> black(outside.pixel(0, 0), outside.pixel(0, 0) + 4);
    EXPECT_EQ(black, (std::vector<std::uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(TextureGeneratorBurningShip::survivedIterations(-4.0f, -4.0f, 81), 0);
    EXPECT_EQ(TextureGeneratorBurningShip::survivedIterations(0.0f, 0.0f, 81), 81);
}

TEST(BurningShip, ColumnsRunAlongXRowsAlongY) {
    // c.x grows with the column, c.y with the row; colour = share of 81.
    TextureGeneratorBurningShip gen(64, 48, 0.04f, Vec2(1.755f, 0.03f), 81);
    gen.generate();
    for (int k : {0, 13, 47}) {
        for (int i : {0, 31, 63}) {
            // The view spans twice the zoom, 0.08, around the centre: column 31 gives (31/64 -
            // 0.5) * 0.08 + 1.755 = 1.75375.
            const float cx = (static_cast<float>(i) / 64.0f - 0.5f) * 0.08f + 1.755f;
            const float cy = (static_cast<float>(k) / 48.0f - 0.5f) * 0.08f + 0.03f;
            const float a = static_cast<float>(TextureGeneratorBurningShip::survivedIterations(cx, cy, 81)) / 81.0f;
            // An exact comparison, so the expected value is worked out in float as well and cut to
            // an integer at the end; pixel takes the row first.
            EXPECT_EQ(gen.pixel(k, i)[0], static_cast<int>(a * 0.64705884f * 255.0f));
            EXPECT_EQ(gen.pixel(k, i)[2], static_cast<int>(a * 0.7921569f * 255.0f));
        }
    }
}
