// A colourful plasma: five layers of value noise from a fixed palette, each
// on a finer grid, blended with cosine weights and mixed with halving weights.
#pragma once

#include <array>
#include <vector>

#include "textures/TextureGenerator.h"

class TextureGeneratorFractPlasma : public TextureGenerator {
public:
    static constexpr int kLayers = 5;

    // Always 256 x 256.
    TextureGeneratorFractPlasma();
    void generate() override;

    // The 256 packed colours 0xRRGGBB the layers are seeded from.
    static std::array<int, 256> palette();
    // Blends the seeded corners of every s x s cell of a layer (the grid wraps).
    void fillLayer(std::vector<int>& layer, int s) const;
    // The weighted, truncated sum of the five layers, finest weighing least.
    void combineLayers();

    // Packed 0xRRGGBB, element (row y, column x) at y * width + x.
    std::array<std::vector<int>, kLayers> layers;
    std::vector<int> combined;
};
