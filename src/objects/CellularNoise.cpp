/*
 * Uploads a fixed square once and redraws it each time with the object's shader, which must be set
 * before draw. The vertices carry positions only, so whatever else the shader reads has to come
 * from uniforms set elsewhere.
 */
#include "objects/CellularNoise.h"

#include <array>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

namespace {
constexpr std::array<float, 12> kCorners = {
    -1.0f, -1.0f, 0.0f,  //
    1.0f,  -1.0f, 0.0f,  //
    1.0f,  1.0f,  0.0f,  //
    -1.0f, 1.0f,  0.0f,
};
}  // namespace

CellularNoise::CellularNoise() : vbo(makeBuffer()), vao(makeVertexArray()) {
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    vertexCount = 4;
    // Four vertices make one quad, hence 4 / 4 = 1.
    ibo = draw::makeQuadIndexBuffer(vertexCount / 4);
}

void CellularNoise::draw() {
    const Mat4 model = modelMatrix();
    shader->use();
    shader->setMat4("model", model);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawQuads(0, vertexCount);
}
