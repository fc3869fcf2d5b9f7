// Quads as two triangles each: (0, 1, 3) and (1, 2, 3), in that vertex order,
// the split the desktop's driver makes in a draw of several quads (the order
// counts: its interpolation starts from a triangle's first vertex). Only
// there, though: it splits a draw of a single quad along the other diagonal,
// and clips a quad cut by the view's planes as a whole, which no triangles
// reproduce. So objects draw quads through draw::drawQuads (gpu/Draw.h):
// GL_QUADS on the desktop, these triangles in the browser.
#pragma once

#include "gpu/Gl.h"

#include <cstdint>
#include <vector>

#include "gpu/GlNames.h"

namespace quads {

constexpr int kIndicesPerQuad = 6;

// Triangle indices for quadCount quads of four consecutive vertices each.
std::vector<std::uint32_t> triangleIndices(int quadCount);

// An element buffer of triangleIndices(quadCount), bound to the vertex array
// bound now (which keeps it).
GlBuffer makeIndexBuffer(int quadCount);

// Draws the quads of vertices [firstVertex, firstVertex + vertexCount) (whole
// quads) as triangles through the bound vertex array's index buffer.
void draw(int firstVertex, int vertexCount);

}  // namespace quads
