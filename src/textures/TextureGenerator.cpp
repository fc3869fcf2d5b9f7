// CPU image generators: the shared pixel grid.
#include "textures/TextureGenerator.h"

#include <cstdio>

#include "textures/JpegImage.h"

void TextureGenerator::fill(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Negative sides are tested on their own because two of them multiply to a positive count. The
    // product is taken in 64 bits: 50000 x 50000 would overflow an int.
    if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
        std::fprintf(stderr, "Texture of %d x %d pixels cannot be made; using an empty one\n", width, height);
        // Zeroing the members makes the callers' loops over width and height do nothing.
        width = 0;
        height = 0;
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    pixels.resize(count * 4);
    for (std::size_t p = 0; p < count; ++p) {
        pixels[4 * p] = r;
        pixels[4 * p + 1] = g;
        pixels[4 * p + 2] = b;
        pixels[4 * p + 3] = a;
    }
}
