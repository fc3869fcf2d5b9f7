// A small flat-coloured square that flies laps along x towards x = -3,
// turning once about z per lap, then jumps back home and flies again.
#pragma once

#include <array>

#include "gpu/GlNames.h"
#include "objects/BaseObject3D.h"
#include "routes/Route.h"

class SimpleQuad : public BaseObject3D {
public:
    // Builds the square (half side `size`) and its 64 x 64 texture in
    // `colour` at once: a GL context must exist.
    SimpleQuad(Vec3 position, Vec3 colour, float lapDuration, float size);

    void start() override;
    // Takes last frame's route values, starts a new lap once the lap time
    // has strictly passed, then advances the route.
    void update() override;
    // Draws with its shader (a lit program with "material.diffuse" and "model").
    void draw() override;

    // The lap from `home` to x = -3 with a turn of 0 .. 360 degrees.
    Route lapRoute() const;

    std::array<float, 48> vertices;
    float size;
    float angle = 0.0f;  // degrees about z
    GlBuffer vbo;
    GlVertexArray vao;
    GlTexture texture;
    Vec3 colour;
    Route route;
    Vec3 home;
    float lapDuration;
};
