// A flat sheet tiled with an Archimedean tiling, drawn with one call.
#include "objects/SnubSquarePlane.h"

#include <cstdint>
#include <iostream>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

// Returns null for an unknown kind, so a caller must test the result before using it, as
// tiledPlaneVertices does.
std::unique_ptr<Tiling> makeTiling(std::int32_t kind, std::int32_t columns, float edgeLength) {
    switch (kind) {
    case 0:
        return std::make_unique<SnubSquareTiling>(edgeLength, columns);
    case 1:
        return std::make_unique<Tiling4346>(edgeLength, columns);
    case 2:
        return std::make_unique<Tiling488>(edgeLength, columns);
    default:
        return nullptr;
    }
}

// Needs a tiling that has been generated, with one entry in polygonTypes for each vertex. The type
// is stored as a float so that it fits in the same interleaved array as the position and normal.
std::vector<float> planeVertices(const Tiling& tiling) {
    std::vector<float> out;
    out.reserve(tiling.vertices.size() * 7);
    for (std::size_t i = 0; i < tiling.vertices.size(); ++i) {
        const Vec2 p = tiling.vertices[i];
        const float v[7] = {p.x, p.y, 0.0f, 0.0f, 0.0f, -1.0f, static_cast<float>(tiling.polygonTypes[i])};
        out.insert(out.end(), v, v + 7);
    }
    return out;
}

std::vector<float> tiledPlaneVertices(std::int32_t columns, float edgeLength, std::int32_t kind) {
    const std::unique_ptr<Tiling> tiling = makeTiling(kind, columns, edgeLength);
    if (!tiling) {
        std::cerr << "SnubSquarePlane: no tiling of kind " << kind << " (0, 1 or 2); the plane stays empty\n";
        return {};
    }
    // The order matters: generating creates the corners, welding adjusts them in place, and only
    // then are they copied out. The weld tolerance scales with the tiling, for example 0.0005 for
    // an edge of 0.5.
    tiling->generate();
    // Corners computed along different rotations differ in the last bits;
    // welded, neighbouring polygons share their edges exactly.
    weldCorners(tiling->vertices, edgeLength * 1e-3f);
    return planeVertices(*tiling);
}

// Computes the vertices first and hands them to the uploading constructor. The temporary vector
// lives until that constructor has finished, long enough for glBufferData to copy it.
SnubSquarePlane::SnubSquarePlane(std::int32_t columns, float edgeLength, std::int32_t kind_)
    : SnubSquarePlane(kind_, tiledPlaneVertices(columns, edgeLength, kind_)) {}

// An empty vector, as an unknown kind produces, gives a vertexCount of 0, and draw() then draws no
// triangles.
SnubSquarePlane::SnubSquarePlane(std::int32_t kind_, const std::vector<float>& vertices) : kind(kind_) {
    // The vertices live in the buffer only: they never change.
    vertexCount = static_cast<std::int32_t>(vertices.size() / 7);
    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // A vertex takes 28 bytes: position at 0, normal at 12 and, at 24, the polygon type as a
    // single float in attribute 2.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<const void*>(std::uintptr_t{0}));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<const void*>(std::uintptr_t{12}));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<const void*>(std::uintptr_t{24}));
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
}

void SnubSquarePlane::draw() {
    shader->use();
    shader->setMat4("model", modelMatrix());
    // Sent on each draw because uniforms belong to the program: another plane sharing this shader
    // may have left its own kind there.
    shader->setInt("tiling", kind);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawArrays(GL_TRIANGLES, 0, vertexCount);
}
