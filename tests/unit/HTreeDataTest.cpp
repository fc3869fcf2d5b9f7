// The H-tree's vertex data, without GL.
#include <gtest/gtest.h>

#include "objects/HTree.h"

TEST(HTreeData, EightLevelsMakeTheVertexData) {
    LineGeneratorHTree tree(0.5f, HTree::kDepth);
    tree.generate();
    ASSERT_EQ(tree.lines.size(), 255u);
    const Vec3 slate(62.0f / 255.0f, 73.0f / 255.0f, 122.0f / 255.0f);
    const auto data = HTree::vertexDataFor(tree.lines, 1.5f, slate);
    EXPECT_EQ(data.size() / HTree::kFloatsPerVertex, 510u);
    EXPECT_EQ(data.size() * sizeof(float), 18360u);

    // The first line: the level-0 bar from (-0.25, 0) to (0.25, 0).
    const float first[18] = {-0.25f, 0, 1.5f, 0, 0, -1, slate.x, slate.y, slate.z,
                             0.25f,  0, 1.5f, 0, 0, -1, slate.x, slate.y, slate.z};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(data[static_cast<std::size_t>(i)], first[i]) << "float " << i;

    // Every vertex shares z, normal and colour; line i is vertices 2i, 2i+1.
    for (std::size_t v = 0; v < 510; ++v) {
        const float* p = &data[v * 9];
        ASSERT_EQ(p[2], 1.5f);
        ASSERT_EQ(Vec3(p[3], p[4], p[5]), Vec3(0, 0, -1));
        ASSERT_EQ(Vec3(p[6], p[7], p[8]), slate);
        const Line& line = tree.lines[v / 2];
        ASSERT_EQ(Vec2(p[0], p[1]), v % 2 == 0 ? line.start : line.end);
    }
}
