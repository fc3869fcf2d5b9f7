// Quads as triangles, the desktop driver's own split.
#include "gpu/QuadTriangles.h"

#include <cstddef>

#include "gpu/Draw.h"

namespace quads {

std::vector<std::uint32_t> triangleIndices(int quadCount) {
    constexpr std::uint32_t kSplit[kIndicesPerQuad] = {0, 1, 3, 1, 2, 3};
    std::vector<std::uint32_t> indices;
    // A negative count has to stop here: cast to unsigned below, it would become a huge reserve
    // and loop bound.
    if (quadCount <= 0) return indices;
    indices.reserve(static_cast<std::size_t>(quadCount) * kIndicesPerQuad);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(quadCount); ++q) {
        // Quad 1 adds 4 to each corner and gives the triangles 4, 5, 7 and 5, 6, 7.
        for (const std::uint32_t corner : kSplit) indices.push_back(4 * q + corner);
    }
    return indices;
}

GlBuffer makeIndexBuffer(int quadCount) {
    GlBuffer buffer = makeBuffer();
    const std::vector<std::uint32_t> indices = triangleIndices(quadCount);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    return buffer;
}

void draw(int firstVertex, int vertexCount) {
    if (draw::framesUnseen()) return;
    // Both divisions count whole quads: firstVertex 8 is quad 2, so index 12 and byte offset 48,
    // and a vertexCount of 8 draws 12 indices. The offset and GL_UNSIGNED_INT rely on
    // makeIndexBuffer uploading 32-bit indices.
    const std::size_t firstIndex = static_cast<std::size_t>(firstVertex / 4) * kIndicesPerQuad;
    glDrawElements(GL_TRIANGLES, vertexCount / 4 * kIndicesPerQuad, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
}

}  // namespace quads
