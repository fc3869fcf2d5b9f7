// Quads as two triangles each, split the way the desktop's GL splits its own
// GL_QUADS: the triangles (0, 1, 3) and (1, 2, 3) of each quad, in that vertex
// order (the driver's interpolation starts from a triangle's first vertex, so
// the order counts). For a lone square in view that gives the quad's pixels
// exactly; big draws of quads cut by the view's planes the desktop rasterises
// otherwise, so those go through draw::drawQuads (platform/Draw.h).
#pragma once

#include <GL/glew.h>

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
