// A lit cube wearing one generated texture.
#include "objects/TexturedCube.h"

#include "gpu/Gl.h"

#include <cmath>
#include <cstdio>

#include "gpu/Draw.h"
#include "gpu/GlCheck.h"
#include "gpu/Shader.h"
#include "objects/CubeVertices.h"
#include "textures/JpegImage.h"
#include "textures/TextureGeneratorBurningShip.h"
#include "textures/TextureGeneratorFlat.h"
#include "textures/TextureGeneratorFractPlasma.h"
#include "textures/TextureGeneratorImage.h"
#include "textures/TextureGeneratorPerlinNoise.h"
#include "textures/TextureGeneratorPlanarNoise.h"
#include "textures/TextureUpload.h"

namespace {
// The image generator only points at its picture: keep the two together so
// the picture lives exactly as long as the generator.
class OwnedImageGenerator : public TextureGeneratorImage {
public:
    // The base starts with a null image because picture, a member of the derived class, does not
    // exist until the base constructor has finished. The pointer then refers into this very
    // object, so the generator must keep its address, as it does behind a unique_ptr.
    explicit OwnedImageGenerator(JpegImage loaded) : TextureGeneratorImage(nullptr), picture(std::move(loaded)) {
        image = &picture;
    }
    JpegImage picture;
};
}  // namespace

std::unique_ptr<TextureGenerator> TexturedCube::generatorFor(int textureKind) {
    switch (textureKind) {
        case kPlasma:
            return std::make_unique<TextureGeneratorFractPlasma>();
        case kPlanarNoise:
            return std::make_unique<TextureGeneratorPlanarNoise>(256, 256, 100);
        case kImage:
            // Any size the file has: the upload follows the image's own rows.
            return std::make_unique<OwnedImageGenerator>(loadJpegImage(kImageFile));
        case kBurningShip:
            return std::make_unique<TextureGeneratorBurningShip>(256, 256, 0.04f, Vec2(1.755f, 0.03f), 81);
        case kPerlinNoise:
            return std::make_unique<TextureGeneratorPerlinNoise>(256, 256, 5);
        default:
            std::fprintf(stderr, "TexturedCube: no texture kind %d (0 to 4); the cube stays untextured\n", textureKind);
            // An unknown kind still yields a generator, never null, because generatedTexture calls
            // generate() on the result without a test.
            return std::make_unique<TextureGeneratorFlat>(0, 0, Vec3(0.0f));
    }
}

std::unique_ptr<TextureGenerator> TexturedCube::generatedTexture(int textureKind) {
    std::unique_ptr<TextureGenerator> generator = generatorFor(textureKind);
    generator->generate();
    return generator;
}

TexturedCube::TexturedCube(float size_, int textureKind_) : TexturedCube(size_, textureKind_, nullptr) {}

// The GL objects belong to the context current on this thread, whereas the texture's pixels may
// have been computed earlier and handed in.
TexturedCube::TexturedCube(float size_, int textureKind_, std::unique_ptr<TextureGenerator> generated)
    : size(size_), textureKind(textureKind_) {
    position = Vec3(0.0f);
    startTime = 0;
    vertices = kUnitCubeVertices;

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    for (int v = 0; v < kCubeVertexCount; ++v) {
        // Only the first three floats of a vertex, its position, are scaled; the normal and
        // texture coordinates keep their values. A size of 1.5 multiplies by 3.
        for (int c = 0; c < 3; ++c) vertices[v * kFloatsPerVertex + c] *= 2.0f * size;
    }
    // The buffer receives a copy, so the scaling has to come first, and later changes to vertices
    // do not reach the GPU. The attribute set-up below needs both the array and the buffer still
    // bound.
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    declarePositionNormalTexCoords();

    // Generated here, after the buffers, unless it came ready.
    if (!generated) generated = generatedTexture(textureKind);
    texture = makeUploadedTexture(*generated);
    GL_CHECK("TexturedCube set-up");
}

void TexturedCube::start() {
    spinStart = now();
    startTime = now();
    angle = 0.0f;
}

// spinTime follows the clock but angle counts calls, so a higher frame rate turns the cube faster
// without changing the swing of the axis. At 60 updates a second the cube turns 1.8 degrees a
// second.
void TexturedCube::update() {
    spinTime = elapsedSeconds(spinStart);
    angle = angle + 0.03f;
}

// The absolute values keep the axis within one octant, and its swing repeats every pi seconds. At
// spinTime 0 the axis is (1, 0, 0.5).
Mat4 TexturedCube::spinMatrix() const {
    const Vec3 axis(std::fabs(std::cos(spinTime)), 0.3f * std::fabs(std::sin(spinTime)), 0.5f);
    return rotate(modelMatrix(), angle * kDegToRad, axis);
}

void TexturedCube::draw() {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.get());
    shader->use();
    // Both material maps read unit 0, where the cube's texture was just bound, so one picture
    // serves as diffuse and specular map.
    shader->setInt("material.diffuse", 0);
    shader->setInt("material.specular", 0);
    shader->setMat4("model", spinMatrix());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawArrays(GL_TRIANGLES, 0, kCubeVertexCount);
    GL_CHECK("TexturedCube draw");
}
