// A cube that counts in binary: face k slides out and back during every
// count whose bit k is set, while the whole cube tumbles.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/Object3D.h"

class BinaryCube : public BaseObject3D {
public:
    static constexpr int kFaces = 6;
    // Counts 0 .. 127: the six-bit patterns twice.
    static constexpr int kCounts = 1 << (kFaces + 1);

    // Builds faces, routes, buffers and the planar-noise texture at once (a GL
    // context must exist).
    BinaryCube(Vec3 position, float popDistance, float stepDuration, float halfEdge);

    // The first call also starts every face's counting.
    void update() override;
    // Gathers the six faces into one mesh and draws it with its shader.
    void draw() override;

    // Writes the faces' current corners into the vertex positions.
    void gatherFaces();
    Mat4 spinMatrix() const;
    // Each face's outward direction.
    static Vec3 outward(int face);

    std::vector<std::unique_ptr<Object3D>> faces;
    int updateCount = 0;
    std::array<float, 288> vertices;
    GlBuffer vbo;
    GlVertexArray vao;
    float angle = 0.0f;  // degrees
    float spinTime = 0.0f;
    GlTexture texture;

private:
    void buildFaces(float halfEdge);
    void buildRoutes(float popDistance, float stepDuration);
};
