// The fractal scene's still backdrop: a 2 x 2 square facing the camera,
// textured with a 720 x 720 Burning Ship image computed at construction.
#pragma once

#include <array>
#include <memory>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "textures/TextureGenerator.h"

class BurningShip : public BaseObject3D {
public:
    static constexpr int kTextureSize = 720;
    static constexpr int kIterations = 81;

    // Computes and uploads the fractal for the square of half-width zoom
    // around centre. Needs a current GL context.
    BurningShip(float zoom, Vec2 centre);
    // Uploads a fractal generated beforehand (see generatedTexture).
    explicit BurningShip(std::unique_ptr<TextureGenerator> generated);

    // The fractal's pixels for that square; no GL, so any thread may make them.
    static std::unique_ptr<TextureGenerator> generatedTexture(float zoom, Vec2 centre);

    // One textured quad; both material samplers read texture unit 0.
    void draw() override;

    GlBuffer vbo;
    GlVertexArray vao;
    GlBuffer ibo;  // the quad as two triangles, where the platform draws those
    GlTexture texture;
    // Position, normal (0, 0, -1), texture coordinates; bottom row at t = 0.
    std::array<float, 32> vertexData{};
    int vertexCount = 4;
    int byteSize = 128;
};
