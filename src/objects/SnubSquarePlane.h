// A flat sheet in the z = 0 plane tiled with one of three Archimedean
// tilings; the plane shader colours each polygon type.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/Tiling.h"

class SnubSquarePlane : public BaseObject3D {
public:
    // kind 0 snub square, 1 rhombitrihexagonal (3.4.6.4), 2 truncated square (4.8.8).
    SnubSquarePlane(std::int32_t columns, float edgeLength, std::int32_t kind);
    // Uploads the vertices of tiledPlaneVertices made beforehand.
    SnubSquarePlane(std::int32_t kind, const std::vector<float>& vertices);

    void draw() override;

    GlBuffer vbo;
    GlVertexArray vao;
    std::int32_t vertexCount = 0;
    // Sent as the uniform "tiling", so the shader can give each tiling its palette.
    std::int32_t kind;
};

// The tiling generator of a kind, with 20 rows; nullptr for an unknown kind.
std::unique_ptr<Tiling> makeTiling(std::int32_t kind, std::int32_t columns, float edgeLength);

// Interleaved vertices of a generated tiling: (x, y, 0), (0, 0, -1), type.
std::vector<float> planeVertices(const Tiling& tiling);

// The plane's vertices, 7 floats each, its corners welded; none (after a line
// on stderr) for an unknown kind. No GL: a worker can make them.
std::vector<float> tiledPlaneVertices(std::int32_t columns, float edgeLength, std::int32_t kind);
