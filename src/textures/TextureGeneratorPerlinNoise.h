// A soft grey cloud texture: octaves of gradient noise, normalised and
// darkened in the mid-tones by a 2.21 power.
#pragma once

#include "textures/TextureGenerator.h"

class TextureGeneratorPerlinNoise : public TextureGenerator {
public:
    TextureGeneratorPerlinNoise(int width, int height, int octaves)
        : TextureGenerator(width, height), octaves(octaves) {}
    // Each pixel (g, g, g, 127). Fewer than one octave has nothing to
    // normalise by: a black image and one line on stderr.
    void generate() override;

    int octaves;
};
