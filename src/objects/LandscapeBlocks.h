// Which quads of a landscape patch can reach the picture. The vertex data is
// cut into blocks of consecutive vertices with bounding boxes, and a frame
// draws only the blocks that are not wholly outside the view volume (nor
// wholly beyond the distance where the terrain has faded to black), in the
// vertex data's own order. No GL here.
#pragma once

#include <limits>
#include <vector>

#include "base/Math.h"

class LandscapeBlocks {
public:
    // vertexData: vertices of floatsPerVertex floats each, position first;
    // blocks of blockVertices vertices from the first one.
    LandscapeBlocks(const std::vector<float>& vertexData, int floatsPerVertex, int blockVertices);
    LandscapeBlocks() = default;  // no vertices: nothing is ever drawn

    // Regroups a patch's quads, given in grid order (cells rows of cells
    // quads, verticesPerQuad vertices each), into square tiles of tileCells
    // x tileCells quads (narrower at the far edges), tile rows outer; quads
    // keep their vertices and their order within a tile. Returns the blocks,
    // one per tile. Small tiles let a frame leave out what it cannot see;
    // the quads themselves are unchanged, so no seam opens between tiles.
    static LandscapeBlocks tiled(std::vector<float>& vertexData, int floatsPerVertex, int verticesPerQuad, int cells,
                                 int tileCells);

    // The runs of vertices to draw under clip (projection * view * model):
    // first vertex and vertex count of each, in vertex-data order, adjacent
    // blocks merged. The vectors are reused from call to call.
    void visibleRuns(const Mat4& clip, std::vector<int>& firsts, std::vector<int>& counts) const;
    // The same, leaving out too the blocks wholly farther than reach from
    // eye (both in model space; reach <= 0: no limit).
    void visibleRuns(const Mat4& clip, Vec3 eye, float reach, std::vector<int>& firsts, std::vector<int>& counts) const;

    // True if no quad can show its underside to eye (model space): the eye
    // is over the patch and every block within clearance of it, sideways,
    // lies more than clearance below it. A ray from such an eye meets the
    // surface from above before anything else of the patch, so only the
    // quads' upper faces can reach the picture; clearance covers the near
    // plane, which must not cut a hill open in front of the eye. From
    // beyond the patch a ray can pass under its edge (neighbouring patches
    // need not meet), so the answer there is false.
    bool seenFromAbove(Vec3 eye, float clearance) const;

    int blockCount() const { return static_cast<int>(boxes_.size()); }

private:
    struct Box {
        Vec3 low;
        Vec3 high;
    };
    // True unless all eight corners lie beyond one and the same clip plane.
    static bool mayBeSeen(const Box& box, const glm::dmat4& clip);
    // True if some point of the box lies within reach of eye.
    static bool withinReach(const Box& box, const glm::dvec3& eye, double reach);
    void addBlock(const std::vector<float>& vertexData, std::size_t stride, int first, int end);

    int vertexCount_ = 0;
    std::vector<Box> boxes_;
    // The union of the boxes: the patch's ground plan, margin included.
    Box plan_{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    std::vector<int> firsts_;  // block b holds vertices [firsts_[b], firsts_[b + 1]); the last entry is vertexCount_
};
