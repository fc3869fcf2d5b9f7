// A soft grey cloud texture from octaves of gradient noise.
#include "textures/TextureGeneratorPerlinNoise.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "textures/GradientNoise.h"

void TextureGeneratorPerlinNoise::generate() {
    fill(0, 0, 0, 127);
    // Tested before the frequency table is made, since a negative count cast to size_t would ask
    // for a huge vector. The fill above has already made the black image.
    if (octaves < 1) {
        std::fprintf(stderr, "Perlin noise texture needs at least one octave (got %d); left black\n", octaves);
        return;
    }
    // 3, 6, 12, ... as the library power gives them, once rather than per pixel.
    std::vector<float> frequencies(static_cast<std::size_t>(octaves));
    for (int p = 0; p < octaves; ++p) {
        frequencies[static_cast<std::size_t>(p)] = static_cast<float>(std::pow(2.0, static_cast<double>(p))) * 3.0f;
    }
    // Read only after fill(), which may have reset the size to 0 x 0; the loops then never divide
    // by it.
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const float u = static_cast<float>(j) / w;
            // Flips the vertical axis: row 0 samples v = 1 and the last row v = 1 / h.
            const float v = 1.0f - static_cast<float>(i) / h;
            float amplitude = 0.5f;
            float sum = 0.0f;
            float norm = 0.0f;
            for (int p = 0; p < octaves; ++p) {
                const float f = frequencies[static_cast<std::size_t>(p)];
                const float n = gradientNoise(f * u, f * v);
                // Moves the noise from around 0 to around 0.5 before weighting, which also keeps
                // the sum positive for the fractional power below.
                sum = sum + (n + 1.0f) * amplitude * 0.5f;
                norm = norm + amplitude;
                amplitude = amplitude * 0.5f;
            }
            // Dividing by the total amplitude keeps the brightness independent of the octave
            // count. At the top left pixel u = 0 and v = 1, so every octave hits a lattice point,
            // the quotient is 0.5, and 0.5 to the power 2.21 is about 0.216, stored as 55.
            const float shaped =
                static_cast<float>(std::pow(static_cast<double>(sum / norm), static_cast<double>(2.21f)));
            const int g = static_cast<int>(255.0f * shaped);
            std::uint8_t* px = pixel(i, j);
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(g & 0xFF);
        }
    }
}
