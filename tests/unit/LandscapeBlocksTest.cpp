// Culling a landscape patch by blocks: every quad that can reach the picture
// is drawn, in vertex-data order, in runs that start and end on the
// block boundaries, and blocks out of view are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "objects/LandscapeBlocks.h"
#include "objects/LandscapeTerrain.h"

namespace {
constexpr int kSide = LandscapeTerrain::kImageSize;
constexpr int kFloats = LandscapeTerrain::kFloatsPerVertex;
constexpr int kBatch = 1024;

// A terrain of gentle bumps, so that boxes have height.
LandscapeTerrain bumpyTerrain(int cells) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            std::uint8_t* p = image.data() + (static_cast<std::size_t>(r) * kSide + c) * 4;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(r * 0.1) * std::cos(c * 0.07));
        }
    }
    return LandscapeTerrain(50.0f, 61.1f, cells, std::move(image));
}

float flatNoise(float, float) { return 0.0f; }

// The greetings camera: 45 degrees, 1024 x 720, looking level towards -z.
Mat4 clipFrom(Vec3 eye, Vec3 patchAt) {
    const Mat4 projection = perspective(0.7853982f, 1024.0f / 720.0f, 0.1f, 100.0f);
    const Mat4 view = lookAt(eye, eye + Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 1.0f, 0.0f));
    return projection * view * translate(Mat4(1.0f), patchAt);
}

bool insideClip(const Mat4& clip, Vec3 p) {
    const Vec4 q = clip * Vec4(p, 1.0f);
    return std::abs(q.x) < q.w && std::abs(q.y) < q.w && std::abs(q.z) < q.w;
}

struct Drawn {
    std::vector<bool> quads;
    int runs = 0;
};

Drawn drawnQuads(const LandscapeBlocks& blocks, const Mat4& clip, int cells) {
    std::vector<int> firsts, counts;
    blocks.visibleRuns(clip, firsts, counts);
    Drawn drawn{std::vector<bool>(static_cast<std::size_t>(cells) * cells, false), static_cast<int>(firsts.size())};
    int end = -1;
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const int batch = kBatch;
        EXPECT_EQ(firsts[i] % batch, 0);
        EXPECT_GT(counts[i], 0);
        EXPECT_GT(firsts[i], end) << "runs in vertex order, apart (adjacent ones merged)";
        end = firsts[i] + counts[i];
        EXPECT_TRUE(end % batch == 0 || end == 4 * cells * cells) << "a run ends on a batch boundary or at the end";
        for (int q = firsts[i] / 4; q < end / 4; ++q) drawn.quads[static_cast<std::size_t>(q)] = true;
    }
    EXPECT_LE(end, 4 * cells * cells);
    return drawn;
}
}  // namespace

TEST(LandscapeBlocks, EveryQuadWithAPointInViewIsDrawn) {
    struct Case {
        const char* what;
        int cells;
        Vec3 eye;
        Vec3 patchAt;
        bool someSkipped;
    };
    const Case cases[] = {
        {"over patch 2, patch 3 half behind", 150, Vec3(-6.0f, 40.0f, 90.0f), Vec3(0.0f, 0.0f, 100.0f), true},
        {"beside the flight line, half behind", 50, Vec3(-6.0f, 30.0f, 40.0f), Vec3(-50.0f, 0.0f, 50.0f), true},
        {"far above, looking past it", 150, Vec3(0.0f, 20.0f, 200.0f), Vec3(0.0f, 0.0f, 0.0f), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const LandscapeTerrain terrain = bumpyTerrain(k.cells);
        const std::vector<float> vertices = terrain.buildVertices(flatNoise);
        const LandscapeBlocks blocks(vertices, kFloats, kBatch);
        const Mat4 clip = clipFrom(k.eye, k.patchAt);
        const Drawn drawn = drawnQuads(blocks, clip, k.cells);

        int missed = 0, skipped = 0;
        for (int q = 0; q < k.cells * k.cells; ++q) {
            bool seen = false;
            for (int v = 0; v < 4; ++v) {
                const float* p = vertices.data() + (static_cast<std::size_t>(q) * 4 + v) * kFloats;
                // The quad's corners and its middle: any of them in view.
                seen = seen || insideClip(clip, Vec3(p[0], p[1], p[2]));
            }
            if (seen && !drawn.quads[static_cast<std::size_t>(q)]) ++missed;
            if (!drawn.quads[static_cast<std::size_t>(q)]) ++skipped;
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(skipped > 0, k.someSkipped) << skipped << " quads skipped";
    }
}

TEST(LandscapeBlocks, WholeViewIsOneRunAndNoViewIsNone) {
    const int cells = 50;
    const std::vector<float> vertices = bumpyTerrain(cells).buildVertices(flatNoise);
    const LandscapeBlocks blocks(vertices, kFloats, kBatch);
    EXPECT_EQ(blocks.blockCount(), 10);  // 10 000 vertices

    // From high above, looking down with a wide lens: all of it.
    const Mat4 projection = perspective(1.5f, 1.0f, 1.0f, 1000.0f);
    const Mat4 down = lookAt(Vec3(0.0f, 300.0f, 0.0f), Vec3(0.0f), Vec3(0.0f, 0.0f, -1.0f));
    std::vector<int> firsts, counts;
    blocks.visibleRuns(projection * down, firsts, counts);
    EXPECT_EQ(firsts, std::vector<int>{0});
    EXPECT_EQ(counts, std::vector<int>{4 * cells * cells});

    // Looking away from it: nothing.
    const Mat4 up = lookAt(Vec3(0.0f, 300.0f, 0.0f), Vec3(0.0f, 600.0f, 0.0f), Vec3(0.0f, 0.0f, -1.0f));
    blocks.visibleRuns(projection * up, firsts, counts);
    EXPECT_TRUE(firsts.empty());
    EXPECT_TRUE(counts.empty());

    EXPECT_THROW(LandscapeBlocks(std::vector<float>(10), kFloats, kBatch), std::invalid_argument);
}

// Tiles regroup whole quads: every quad of the grid once, its vertices
// untouched and together, each tile a square of the grid (narrower at the
// far edges), tiles in grid order.
TEST(LandscapeBlocks, TilesRegroupWholeQuads) {
    struct Case {
        int cells;
        int tileCells;
        int tiles;
    };
    const Case cases[] = {{150, 10, 225}, {50, 3, 289}, {7, 7, 1}, {5, 8, 1}, {4, 1, 16}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cells);
        SCOPED_TRACE(k.tileCells);
        const std::vector<float> grid = bumpyTerrain(k.cells).buildVertices(flatNoise);
        std::vector<float> tiled = grid;
        const LandscapeBlocks blocks = LandscapeBlocks::tiled(tiled, kFloats, 4, k.cells, k.tileCells);
        ASSERT_EQ(tiled.size(), grid.size());
        EXPECT_EQ(blocks.blockCount(), k.tiles);

        // Where each tiled quad came from, by its first corner's position.
        const std::size_t quadFloats = 4 * kFloats;
        std::vector<int> seen(static_cast<std::size_t>(k.cells) * k.cells, 0);
        int q = 0;
        for (int r0 = 0; r0 < k.cells; r0 += k.tileCells) {
            for (int c0 = 0; c0 < k.cells; c0 += k.tileCells) {
                for (int r = r0; r < std::min(r0 + k.tileCells, k.cells); ++r) {
                    for (int c = c0; c < std::min(c0 + k.tileCells, k.cells); ++c, ++q) {
                        const std::size_t from = (static_cast<std::size_t>(r) * k.cells + c) * quadFloats;
                        const std::size_t to = static_cast<std::size_t>(q) * quadFloats;
                        ASSERT_TRUE(std::equal(grid.begin() + static_cast<std::ptrdiff_t>(from),
                                               grid.begin() + static_cast<std::ptrdiff_t>(from + quadFloats),
                                               tiled.begin() + static_cast<std::ptrdiff_t>(to)))
                            << "quad " << r << ", " << c << " not at " << q;
                        ++seen[static_cast<std::size_t>(r) * k.cells + c];
                    }
                }
            }
        }
        EXPECT_EQ(q, k.cells * k.cells);
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    }

    std::vector<float> tooFew(4 * kFloats * 8);
    EXPECT_THROW(LandscapeBlocks::tiled(tooFew, kFloats, 4, 3, 2), std::invalid_argument);
    std::vector<float> oneQuad(4 * kFloats);
    EXPECT_THROW(LandscapeBlocks::tiled(oneQuad, kFloats, 4, 1, 0), std::invalid_argument);
}

// Beyond the fade distance the terrain is black on a black sky: tiles wholly
// beyond it are left out, every quad with a corner within it is drawn.
TEST(LandscapeBlocks, TilesBeyondReachAreLeftOut) {
    const int cells = 150;
    const std::vector<float> grid = bumpyTerrain(cells).buildVertices(flatNoise);
    std::vector<float> tiled = grid;
    const LandscapeBlocks blocks = LandscapeBlocks::tiled(tiled, kFloats, 4, cells, 10);
    // From high above with a wide lens, so the view leaves nothing out.
    const Mat4 clip = perspective(1.5f, 1.0f, 1.0f, 1000.0f) *
                      lookAt(Vec3(0.0f, 300.0f, 0.0f), Vec3(0.0f), Vec3(0.0f, 0.0f, -1.0f));

    struct Case {
        const char* what;
        Vec3 eye;
        float reach;
        bool someLeftOut;
        bool noneDrawn;
    };
    const Case cases[] = {
        {"no limit", Vec3(-6.0f, 20.0f, 30.0f), 0.0f, false, false},
        {"a reach past the far corner", Vec3(-6.0f, 20.0f, 30.0f), 100.0f, false, false},
        {"the flight's reach from beyond the edge", Vec3(-6.0f, 20.0f, 30.0f), 50.0f, true, false},
        {"a short reach from the middle", Vec3(0.0f, 30.0f, 0.0f), 12.0f, true, false},
        {"too far away", Vec3(0.0f, 20.0f, 200.0f), 50.0f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<int> firsts, counts;
        blocks.visibleRuns(clip, k.eye, k.reach, firsts, counts);
        std::vector<bool> drawn(static_cast<std::size_t>(cells) * cells, false);
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            EXPECT_EQ(firsts[i] % 4, 0);
            EXPECT_EQ(counts[i] % 4, 0);
            for (int q = firsts[i] / 4; q < (firsts[i] + counts[i]) / 4; ++q) drawn[static_cast<std::size_t>(q)] = true;
        }
        int missed = 0, leftOut = 0;
        for (int q = 0; q < cells * cells; ++q) {
            bool within = k.reach <= 0.0f;
            for (int v = 0; v < 4; ++v) {
                const float* p = tiled.data() + (static_cast<std::size_t>(q) * 4 + v) * kFloats;
                within = within || glm::length(Vec3(p[0], p[1], p[2]) - k.eye) <= k.reach;
            }
            if (within && !drawn[static_cast<std::size_t>(q)]) ++missed;
            if (!drawn[static_cast<std::size_t>(q)]) ++leftOut;
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(leftOut > 0, k.someLeftOut) << leftOut << " quads left out";
        EXPECT_EQ(firsts.empty(), k.noneDrawn);
    }
}

// Only an eye over the patch, clear above every block near it, sees nothing
// but the quads' upper faces: from beyond the edge a ray can pass under the
// rim, and an eye at or below the ground (or so close to it that the near
// plane cuts a hill) looks at the undersides.
TEST(LandscapeBlocks, SeenFromAboveOnlyOverThePatchAndClearOfIt) {
    // Level ground of grey 100 with a hill of white in the middle.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(kSide) * kSide * 4, 100);
    for (int r = 124; r < 132; ++r) {
        for (int c = 124; c < 132; ++c) std::fill_n(image.begin() + (r * kSide + c) * 4, 4, 255);
    }
    const LandscapeTerrain terrain(50.0f, 61.1f, 150, std::move(image));
    std::vector<float> tiled = terrain.buildVertices(flatNoise);
    const LandscapeBlocks blocks = LandscapeBlocks::tiled(tiled, kFloats, 4, 150, 10);
    const float ground = 100.0f / 255.0f * 61.1f;
    const float hill = 61.1f;
    const float nan = std::nanf("");

    struct Case {
        const char* what;
        Vec3 eye;
        float clearance;
        bool fromAbove;
    };
    const Case cases[] = {
        {"over level ground", Vec3(-15.0f, ground + 5.0f, 12.0f), 0.2f, true},
        {"high over the hill", Vec3(0.0f, hill + 1.0f, 0.0f), 0.2f, true},
        {"lower than the hill, a few tiles beside it", Vec3(10.0f, ground + 5.0f, 0.0f), 0.2f, true},
        {"lower than the hill, in its tile", Vec3(1.2f, ground + 5.0f, 0.0f), 0.2f, false},
        {"lower than the hill, just outside its tile", Vec3(1.75f, ground + 5.0f, 0.0f), 0.2f, false},
        {"within the clearance of the ground", Vec3(-15.0f, ground + 0.1f, 12.0f), 0.2f, false},
        {"below the ground", Vec3(-15.0f, ground - 1.0f, 12.0f), 0.2f, false},
        {"beyond the far edge", Vec3(-6.0f, ground + 5.0f, 30.3f), 0.2f, false},
        {"beside it", Vec3(-25.5f, ground + 5.0f, 0.0f), 0.2f, false},
        {"no eye", Vec3(nan, ground + 5.0f, 0.0f), 0.2f, false},
        {"no clearance", Vec3(-15.0f, ground + 5.0f, 12.0f), nan, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(blocks.seenFromAbove(k.eye, k.clearance), k.fromAbove);
    }
    EXPECT_FALSE(LandscapeBlocks().seenFromAbove(Vec3(0.0f, 100.0f, 0.0f), 0.2f)) << "no blocks, no patch to be over";
}
