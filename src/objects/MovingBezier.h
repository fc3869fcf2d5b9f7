// A thick cubic Bezier curve whose inner control points slide vertically as
// it ages, bending it from a straight diagonal into an S.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/FrameView.h"
#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "objects/LineGenerator.h"

// The pure part of the bend, usable without GL.
namespace bending {
// Control points P0..P3 at age fraction t (not clamped): the inner points keep
// their x; P1 climbs from from.y towards to.y, P2 falls from to.y towards from.y.
std::array<Vec2, 4> controlPoints(float t, Vec2 from, Vec2 to);
// Writes x and y of two vertices per line (9 floats per vertex) into vertices;
// the other floats are left alone.
void writeLinePositions(std::span<const Line> lines, std::span<float> vertices);
}  // namespace bending

class MovingBezier : public BaseObject3D {
public:
    static constexpr int kSegments = 100;
    static constexpr int kFloatsPerVertex = 9;

    // Starts as the straight segment from `from` to `to`. Needs a GL context.
    MovingBezier(float lifetime, Vec2 from, Vec2 to, float z, Vec3 colour);

    // Bends the curve to the object's age divided by its lifetime.
    void update() override;
    // Re-uploads the vertices and draws them 3 pixels wide.
    void draw() override;

    // The view the shader holds while the curve draws, kept by the scene (the
    // browser widens the lines on screen by it).
    const FrameView* frameView = nullptr;

    GlBuffer vbo;
    GlVertexArray vao;
    std::vector<float> vertexData;  // 200 vertices: position, normal (0, 0, -1), colour
    int vertexCount = 2 * kSegments;
    int byteSize = 2 * kSegments * kFloatsPerVertex * static_cast<int>(sizeof(float));
    LineGeneratorCubicBezier curve;
    Vec2 from;
    Vec2 to;
    int segmentCount = kSegments;
    float z;
    Vec3 colour;

private:
    // Regenerates the curve for t and rewrites the vertex positions.
    void bend(float t);
};
