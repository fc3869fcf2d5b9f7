// Which quads of a landscape patch can reach the picture. The vertex data is
// cut into blocks of consecutive vertices with bounding boxes, and a frame
// draws only the blocks that are not wholly outside the view volume, in the
// vertex data's own order, so the quads left out are exactly ones that could
// not have set a pixel. No GL here.
#pragma once

#include <vector>

#include "runtime/Math.h"

class LandscapeBlocks {
public:
    // vertexData: vertices of floatsPerVertex floats each, position first;
    // blocks of blockVertices vertices from the first one.
    LandscapeBlocks(const std::vector<float>& vertexData, int floatsPerVertex, int blockVertices);
    LandscapeBlocks() = default;  // no vertices: nothing is ever drawn

    // The runs of vertices to draw under clip (projection * view * model):
    // first vertex and vertex count of each, in vertex-data order, adjacent
    // blocks merged. The vectors are reused from call to call.
    void visibleRuns(const Mat4& clip, std::vector<int>& firsts, std::vector<int>& counts) const;

    int blockCount() const { return static_cast<int>(boxes_.size()); }

private:
    struct Box {
        Vec3 low;
        Vec3 high;
    };
    // True unless all eight corners lie beyond one and the same clip plane.
    static bool mayBeSeen(const Box& box, const glm::dmat4& clip);

    int vertexCount_ = 0;
    int blockVertices_ = 1;
    std::vector<Box> boxes_;  // block b holds vertices [b * blockVertices_, (b + 1) * blockVertices_)
};
