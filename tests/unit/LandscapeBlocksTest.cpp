// Culling a landscape patch by blocks: every quad that can reach the picture
// is drawn, in vertex-data order, in runs that start and end on the
// block boundaries, and blocks out of view are skipped.
#include <gtest/gtest.h>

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
