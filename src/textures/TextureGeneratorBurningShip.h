// An escape-time image of the Burning Ship fractal, coloured by the share of
// iterations each point survives.
#pragma once

#include "base/Math.h"
#include "textures/TextureGenerator.h"

class TextureGeneratorBurningShip : public TextureGenerator {
public:
    TextureGeneratorBurningShip(int width, int height, float zoom, Vec2 centre, int maxIterations)
        : TextureGenerator(width, height), zoom(zoom), centre(centre), maxIterations(maxIterations) {}
    // Column i, row k views c = ((i/w - 0.5) 2 zoom + centre.x, (k/h - 0.5) 2 zoom + centre.y).
    void generate() override;

    // Steps z <- (|x| + i|y|)^2 - c survives before |z|^2 exceeds 10, at most maxIterations.
    // Called once a pixel and kept a call of its own: a browser optimises a
    // function fully only after it has been called for a while, and the one
    // long call of generate() would run to its end unoptimised.
    [[gnu::noinline]] static int survivedIterations(float cx, float cy, int maxIterations);

    float zoom;   // half the width of the viewed square
    Vec2 centre;  // centre of the viewed square
    int maxIterations;
};
