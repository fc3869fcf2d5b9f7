// Quads split into triangles the way the desktop driver splits GL_QUADS.
#include <gtest/gtest.h>

#include "gpu/QuadTriangles.h"

// Checks the index list that draws quads as triangles: quad q owns vertices 4q to 4q+3 and shares
// none, and a count of zero or less gives an empty list.
TEST(QuadTriangles, EachQuadIsTriangles013And123OfItsOwnVertices) {
    struct Case {
        int quads;
        std::vector<std::uint32_t> indices;
    };
    const Case cases[] = {
        {0, {}},
        {-3, {}},
        {1, {0, 1, 3, 1, 2, 3}},
        {3, {0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7, 8, 9, 11, 9, 10, 11}},
    };
    for (const Case& c : cases) EXPECT_EQ(quads::triangleIndices(c.quads), c.indices) << c.quads << " quads";
}

// 22500 quads use vertices 0 to 89999, more than 16-bit indices can reach. The last quad's six
// indices start at 89996.
TEST(QuadTriangles, ALargePatchEndsOnItsLastVertex) {
    const int quadCount = 150 * 150;
    const auto indices = quads::triangleIndices(quadCount);
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(quadCount) * quads::kIndicesPerQuad);
    EXPECT_EQ(indices.back(), static_cast<std::uint32_t>(4 * quadCount - 1));
    EXPECT_EQ(indices[indices.size() - 6], static_cast<std::uint32_t>(4 * quadCount - 4));
}
