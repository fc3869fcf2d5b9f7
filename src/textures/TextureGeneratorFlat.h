// A texture of one colour, every pixel alike.
#pragma once

#include "base/Math.h"
#include "textures/TextureGenerator.h"

class TextureGeneratorFlat : public TextureGenerator {
public:
    TextureGeneratorFlat(int width, int height, Vec3 colour) : TextureGenerator(width, height), colour(colour) {}
    // Every pixel (trunc(255 r), trunc(255 g), trunc(255 b), 127).
    void generate() override;

    Vec3 colour;  // components 0 .. 1
};
