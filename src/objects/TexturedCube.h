// A lit cube wearing one generated texture on all six faces, tumbling about
// a wobbling axis.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "textures/TextureGenerator.h"

class TexturedCube : public BaseObject3D {
public:
    // Texture kinds: plasma, planar noise, image file, Burning Ship, Perlin noise.
    enum Kind { kPlasma = 0, kPlanarNoise = 1, kImage = 2, kBurningShip = 3, kPerlinNoise = 4 };
    static constexpr const char* kImageFile = "line_logo_texture.jpg";

    // Builds the cube (edge 2 x size) and its texture at once: a GL context
    // must exist. A kind outside 0 .. 4 gets an empty texture and one line.
    TexturedCube(float size, int textureKind);
    // The same with its texture generated beforehand (see generatedTexture).
    TexturedCube(float size, int textureKind, std::unique_ptr<TextureGenerator> generated);

    void start() override;
    // The turn grows by 0.03 degrees a frame; the axis swings with the seconds.
    void update() override;
    void draw() override;

    // The model matrix: modelMatrix() turned by angle about the wobbling axis.
    Mat4 spinMatrix() const;
    // The generator kind `textureKind` selects (the image stays alive in it).
    static std::unique_ptr<TextureGenerator> generatorFor(int textureKind);
    // That generator, generated. No GL; kinds 0 and 1 draw random numbers, so
    // only the others may be made away from the main thread.
    static std::unique_ptr<TextureGenerator> generatedTexture(int textureKind);

    std::array<float, 288> vertices;
    GlBuffer vbo;
    GlVertexArray vao;
    GlTexture texture;
    float size;
    float angle = 0.0f;  // degrees
    TimePoint spinStart = 0;
    float spinTime = 0.0f;
    int textureKind;
};
