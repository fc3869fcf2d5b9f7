// A square patch of noise terrain drawn as textured, lit quads.
#include "objects/Landscape.h"

#include <cstdint>
#include <utility>

#include "gpu/Shader.h"
#include "textures/GradientNoise.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureUpload.h"

std::vector<std::uint8_t> landscapeHeightImage() {
    TextureGeneratorPerlinNoise generator(LandscapeTerrain::kImageSize, LandscapeTerrain::kImageSize, 6);
    generator.generate();
    return std::move(generator.pixels);
}

LandscapeParts makeLandscapeParts(float size, float heightScale, int cells, std::vector<std::uint8_t> image) {
    LandscapeTerrain terrain(size, heightScale, cells, std::move(image));
    std::vector<float> vertices = terrain.buildVertices(gradientNoise);
    return LandscapeParts{std::move(terrain), std::move(vertices)};
}

Landscape::Landscape(float size, float heightScale, int cells)
    : Landscape(makeLandscapeParts(size, heightScale, cells, landscapeHeightImage())) {}

Landscape::Landscape(LandscapeTerrain terrain_, LandscapeTerrain::Noise noise)
    : Landscape(LandscapeParts{terrain_, terrain_.buildVertices(noise)}) {}

Landscape::Landscape(LandscapeParts parts) : terrain(std::move(parts.terrain)) {
    vertexCount = terrain.vertexCount();
    byteSize = terrain.byteSize();
    vertexData = std::move(parts.vertices);

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_STATIC_DRAW);
    const GLint sizes[3] = {3, 3, 2};
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(std::uintptr_t{12} * a));
        glEnableVertexAttribArray(a);
    }

    // The height image doubles as the texture (flipped along z against the
    // relief, since t grows with the row while heights read rows bottom-up).
    texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // RGBA rows of 1 024 bytes: GL's default unpack alignment of 4 fits.
    const int side = LandscapeTerrain::kImageSize;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, terrain.image().data());
    uploadMipLevels(terrain.image().data(), side, side);
}

void Landscape::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    shader->use();
    shader->setMat4("model", modelMatrix());
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertexData.data(), GL_STATIC_DRAW);
    glDrawArrays(GL_QUADS, 0, vertexCount);
}
