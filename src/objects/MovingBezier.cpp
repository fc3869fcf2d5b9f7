/*
 * Bends a curve by regenerating its line segments from four control points on each update, with
 * the bend set by age over lifetime. The constructor writes the depth, normal and colour of every
 * vertex once; after that only x and y are rewritten. update() changes just the array in memory,
 * and draw() uploads that array before drawing it as wide lines, so a bend shows at the next draw.
 * The shader must be set before draw() is called.
 */
#include "objects/MovingBezier.h"

#include <algorithm>
#include <cstdint>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

namespace bending {

// At t = 0 the inner points coincide with the ends, which makes the curve straight. With from (0,
// 0), to (2, 4) and t = 0.5 they are (0, 2) and (2, 2); at t = 1 they have swapped heights, (0, 4)
// and (2, 0).
std::array<Vec2, 4> controlPoints(float t, Vec2 from, Vec2 to) {
    return {from, Vec2(from.x, from.y + t * (to.y - from.y)), Vec2(to.x, to.y + t * (from.y - to.y)), to};
}

void writeLinePositions(std::span<const Line> lines, std::span<float> vertices) {
    const std::size_t stride = MovingBezier::kFloatsPerVertex;
    // The smaller count wins: 1800 floats hold 100 lines, further lines are dropped, and with
    // fewer lines the remaining vertices keep their earlier positions.
    const std::size_t count = std::min(lines.size(), vertices.size() / (2 * stride));
    for (std::size_t i = 0; i < count; ++i) {
        float* a = vertices.data() + 2 * i * stride;
        float* b = a + stride;
        a[0] = lines[i].start.x;
        a[1] = lines[i].start.y;
        b[0] = lines[i].end.x;
        b[1] = lines[i].end.y;
    }
}

}  // namespace bending

MovingBezier::MovingBezier(float lifetime_, Vec2 from, Vec2 to, float z, Vec3 colour)
    : vbo(makeBuffer()),
      vao(makeVertexArray()),
      vertexData(static_cast<std::size_t>(2 * kSegments * kFloatsPerVertex), 0.0f),
      curve(kSegments, from, from, to, to),
      from(from),
      to(to),
      z(z),
      colour(colour) {
    lifetime = lifetime_;
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());

    // These seven floats per vertex are never written again, so later changes to the members z or
    // colour do not reach the vertices.
    for (int v = 0; v < vertexCount; ++v) {
        float* p = vertexData.data() + static_cast<std::size_t>(v) * kFloatsPerVertex;
        p[2] = z;
        p[3] = 0.0f;
        p[4] = 0.0f;
        p[5] = -1.0f;
        p[6] = colour.r;
        p[7] = colour.g;
        p[8] = colour.b;
    }
    curve.generate();
    bending::writeLinePositions(curve.lines, vertexData);

    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a * 3 * sizeof(float))));
        glEnableVertexAttribArray(a);
    }
}

void MovingBezier::bend(float t) {
    const auto p = bending::controlPoints(t, from, to);
    curve.p0 = p[0];
    curve.p1 = p[1];
    curve.p2 = p[2];
    curve.p3 = p[3];
    // A segmentCount above kSegments gains nothing, because the vertex array keeps its size and
    // the surplus lines are cut off.
    curve.segments = segmentCount;
    curve.generate();
    bending::writeLinePositions(curve.lines, vertexData);
}

void MovingBezier::update() {
    // A lifetime of 0 would divide by zero: such a curve simply stays straight.
    bend(lifetime > 0.0f ? elapsedSeconds(startTime) / lifetime : 0.0f);
}

void MovingBezier::draw() {
    const Mat4 model = modelMatrix();
    shader->use();
    shader->setMat4("model", model);
    glBindVertexArray(vao.get());
    // Binding the vertex array does not bind its buffer to GL_ARRAY_BUFFER, so the upload needs
    // this line to reach the right buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_DYNAMIC_DRAW);
    draw::drawWideLines(
        {vao.get(), vertexData.data(), kFloatsPerVertex, vertexCount, 3.0f, clipTransform(frameView, model)});
}
