// A square patch of noise terrain drawn as textured, lit quads.
#include "objects/Landscape.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "textures/GradientNoise.h"
#include "textures/TextureGeneratorPerlinNoise.h"

std::vector<std::uint8_t> landscapeHeightImage() {
    TextureGeneratorPerlinNoise generator(LandscapeTerrain::kImageSize, LandscapeTerrain::kImageSize, 6);
    generator.generate();
    return std::move(generator.pixels);
}

namespace {
// A patch is cut into about this many tiles a side for culling.
constexpr int kTilesPerSide = 15;

// The quads go to the buffer in small square tiles, each a block a frame
// draws or leaves out whole. Leaving out parts of a draw can move pixels
// along silhouettes by a hair (the software rasteriser places a triangle's
// edges a little differently depending on what else its draw holds), but
// opens no hole: every quad keeps its own corners.
LandscapeParts tiledParts(LandscapeTerrain terrain, std::vector<float> vertices) {
    const int tileCells = std::max(1, terrain.cells() / kTilesPerSide);
    LandscapeBlocks blocks =
        LandscapeBlocks::tiled(vertices, LandscapeTerrain::kFloatsPerVertex, 4, terrain.cells(), tileCells);
    return LandscapeParts{std::move(terrain), std::move(vertices), std::move(blocks)};
}
}  // namespace

LandscapeParts makeLandscapeParts(float size, float heightScale, int cells, std::vector<std::uint8_t> image) {
    LandscapeTerrain terrain(size, heightScale, cells, std::move(image));
    std::vector<float> vertices = terrain.buildVertices(gradientNoise);
    return tiledParts(std::move(terrain), std::move(vertices));
}

Landscape::Landscape(float size, float heightScale, int cells)
    : Landscape(makeLandscapeParts(size, heightScale, cells, landscapeHeightImage())) {}

Landscape::Landscape(LandscapeTerrain terrain_, LandscapeTerrain::Noise noise)
    : Landscape(tiledParts(terrain_, terrain_.buildVertices(noise))) {}

Landscape::Landscape(LandscapeParts parts) : terrain(std::move(parts.terrain)), blocks_(std::move(parts.blocks)) {
    vertexCount = terrain.vertexCount();
    byteSize = terrain.byteSize();
    // The vertices live in the buffer only: they never change, so nothing is
    // uploaded again and no copy is kept here.
    const std::vector<float> vertexData = std::move(parts.vertices);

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
    ibo = draw::makeQuadIndexBuffer(vertexCount / 4);

    // The height image doubles as the texture (flipped along z against the
    // relief, since t grows with the row while heights read rows bottom-up).
    texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shared shader knows the landscape by a texel alpha of 0 (the height
    // image's own alpha is constant and unused). The texels carry that 0, and
    // where the platform can make it fixed texture state the driver builds
    // the patches' shader without the fractal's lighting at all.
    draw::fixTextureAlphaZero();
    std::vector<std::uint8_t> texels = terrain.image();
    for (std::size_t i = 3; i < texels.size(); i += 4) texels[i] = 0;
    // RGBA rows of 1 024 bytes: GL's default unpack alignment of 4 fits.
    // Stored as RGBA (not RGB like the other textures), so that 0 is there
    // to read where no swizzle can supply it.
    const int side = LandscapeTerrain::kImageSize;
    // One level: the linear minifying filter never samples smaller ones.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
}

void Landscape::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    const Mat4 model = modelMatrix();
    shader->setMat4("model", model);

    // Tested against the view the vertex stage will use: the scene keeps
    // frameView equal to what the program holds (it sends the frame's view
    // after the objects have drawn). The fade distance carries over to model
    // space because a patch's model matrix only moves it.
    // Seen from above, the quads' undersides can never show, and the
    // rasteriser need not take them on at all.
    bool upperFacesOnly = false;
    if (frameView != nullptr) {
        const Vec3 eye(glm::inverse(model) * Vec4(frameView->eye, 1.0f));
        blocks_.visibleRuns(frameView->projection * frameView->view * model, eye, frameView->fadeDistance, firsts_,
                            counts_);
        upperFacesOnly = blocks_.seenFromAbove(eye, nearPlaneReach(frameView->projection));
    } else {
        firsts_.assign(1, 0);
        counts_.assign(1, vertexCount);
    }
    lastDrawnUpperFacesOnly_ = upperFacesOnly;
    lastDrawnVertices_ = 0;
    for (int count : counts_) lastDrawnVertices_ += count;
    if (firsts_.empty()) return;
    glBindVertexArray(vao.get());
    // The quads wind counter-clockwise seen from above.
    if (upperFacesOnly) {
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    for (std::size_t i = 0; i < firsts_.size(); ++i) draw::drawQuads(firsts_[i], counts_[i]);
    if (upperFacesOnly) glDisable(GL_CULL_FACE);
}
