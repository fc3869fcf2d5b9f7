// A square patch of noise terrain drawn as textured, lit quads.
#include "objects/Landscape.h"

#include <cstdint>
#include <utility>

#include "gpu/Shader.h"
#include "objects/QuadTriangles.h"
#include "platform/Draw.h"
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

namespace {
// A matrix uniform as the program holds it right now; false if the program
// has none of that name.
bool programMatrix(GLuint program, const char* name, Mat4& m) {
    const GLint location = glGetUniformLocation(program, name);
    if (location < 0) return false;
    glGetUniformfv(program, location, &m[0][0]);
    return true;
}
}  // namespace

Landscape::Landscape(float size, float heightScale, int cells)
    : Landscape(makeLandscapeParts(size, heightScale, cells, landscapeHeightImage())) {}

Landscape::Landscape(LandscapeTerrain terrain_, LandscapeTerrain::Noise noise)
    : Landscape(LandscapeParts{terrain_, terrain_.buildVertices(noise)}) {}

Landscape::Landscape(LandscapeParts parts) : terrain(std::move(parts.terrain)) {
    vertexCount = terrain.vertexCount();
    byteSize = terrain.byteSize();
    // The vertices live in the buffer only: they never change, so nothing is
    // uploaded again and no copy is kept here.
    const std::vector<float> vertexData = std::move(parts.vertices);
    // One block, the whole patch: a patch is drawn whole or not at all.
    // Drawing only parts of one changed pixels along the seams where patches
    // meet (the software rasteriser's handling of a triangle depends on what
    // else its draw holds), so nothing finer is left out.
    blocks_ = LandscapeBlocks(vertexData, LandscapeTerrain::kFloatsPerVertex, vertexCount);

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
    ibo = quads::makeIndexBuffer(vertexCount / 4);

    // The height image doubles as the texture (flipped along z against the
    // relief, since t grows with the row while heights read rows bottom-up).
    texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const int side = LandscapeTerrain::kImageSize;
    uploadRgbaLevel(0, side, side, terrain.image().data());
    uploadMipLevels(terrain.image().data(), side, side);
}

void Landscape::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    const Mat4 model = modelMatrix();
    shader->setMat4("model", model);

    // Tested against the matrices the program holds, so the test always sees
    // the view the vertex stage will use (the scene sets it after drawing).
    // A program without them places vertices its own way: all are drawn.
    Mat4 projection(1.0f), view(1.0f);
    if (programMatrix(shader->program, "projection", projection) && programMatrix(shader->program, "view", view)) {
        blocks_.visibleRuns(projection * view * model, firsts_, counts_);
    } else {
        firsts_.assign(1, 0);
        counts_.assign(1, vertexCount);
    }
    lastDrawnVertices_ = 0;
    for (int count : counts_) lastDrawnVertices_ += count;
    if (firsts_.empty()) return;
    glBindVertexArray(vao.get());
    for (std::size_t i = 0; i < firsts_.size(); ++i) draw::drawQuads(firsts_[i], counts_[i]);
}
