/*
 * Prepares a fractal picture on the CPU and shows it on one fixed square. Work is split so that
 * the slow pixel computation can be done ahead: generatedTexture returns a generator that has
 * already run, and the constructor taking it only creates GL objects and uploads. The other
 * constructor simply chains the two. After that nothing changes but the model matrix and uniforms
 * that draw sends, and draw needs shader to be set first.
 */
#include "objects/BurningShip.h"

#include <cstdint>

#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureUpload.h"

namespace {
constexpr std::array<float, 32> kQuad = {
    // position             normal              texture
    -1.0f, -1.0f, -0.5f,    0.0f, 0.0f, -1.0f,  0.0f, 0.0f,  //
    1.0f,  -1.0f, -0.5f,    0.0f, 0.0f, -1.0f,  1.0f, 0.0f,  //
    1.0f,  1.0f,  -0.5f,    0.0f, 0.0f, -1.0f,  1.0f, 1.0f,  //
    -1.0f, 1.0f,  -0.5f,    0.0f, 0.0f, -1.0f,  0.0f, 1.0f,
};

// With a buffer bound, GL reads the attribute pointer as a byte offset, so 3 floats become 12 and
// 6 become 24.
const void* offsetOf(std::size_t floats) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
}
}  // namespace

std::unique_ptr<TextureGenerator> BurningShip::generatedTexture(float zoom, Vec2 centre) {
    auto generator = std::make_unique<TextureGeneratorBurningShip>(kTextureSize, kTextureSize, zoom, centre, kIterations);
    generator->generate();
    return generator;
}

BurningShip::BurningShip(float zoom, Vec2 centre) : BurningShip(generatedTexture(zoom, centre)) {}

// Takes over a generator whose generate() has already run, since it is not called here. The
// pointer must not be null, and the pixels are released once construction is over.
BurningShip::BurningShip(std::unique_ptr<TextureGenerator> generated) : vbo(makeBuffer()), vao(makeVertexArray()) {
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    vertexData = kQuad;
    // byteSize must match the array: 4 vertices of 8 floats at 4 bytes each make 128.
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(3));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(6));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    ibo = draw::makeQuadIndexBuffer(vertexCount / 4);

    texture = makeUploadedTexture(*generated);
}

void BurningShip::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    shader->setMat4("model", modelMatrix());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawQuads(0, vertexCount);
}
