// An H-tree fractal drawn as 2-pixel lines, turning about the viewing axis.
#include "objects/HTree.h"

#include <cstdint>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

std::vector<float> HTree::vertexDataFor(const std::vector<Line>& lines, float z, Vec3 colour) {
    std::vector<float> data;
    data.reserve(lines.size() * 2 * kFloatsPerVertex);
    for (const Line& line : lines) {
        for (const Vec2& p : {line.start, line.end}) {
            data.insert(data.end(), {p.x, p.y, z, 0.0f, 0.0f, -1.0f, colour.x, colour.y, colour.z});
        }
    }
    return data;
}

HTree::HTree(float length, float z, Vec3 colour) : tree(length, kDepth) {
    tree.generate();
    vertexCount = static_cast<int>(tree.lines.size()) * 2;
    byteSize = static_cast<int>(tree.lines.size()) * 72;
    vertexData = vertexDataFor(tree.lines, z, colour);

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void*>(std::uintptr_t{12} * a));
        glEnableVertexAttribArray(a);
    }
}

Mat4 HTree::turnedModelMatrix() const {
    const float degrees = elapsedSeconds(startTime) / lifetime * 60.0f;
    return rotate(modelMatrix(), degrees * kDegToRad, Vec3(0.0f, 0.0f, 1.0f));
}

void HTree::draw() {
    shader->use();
    const Mat4 model = turnedModelMatrix();
    shader->setMat4("model", model);
    // The lines never change: the buffer filled at construction is drawn as is.
    // Only the tree and the bending curve draw wide lines.
    draw::drawWideLines(
        {vao.get(), vertexData.data(), kFloatsPerVertex, vertexCount, 2.0f, clipTransform(frameView, model)});
}
