/*
 * Copies a JPEG picture into the RGBA grid. The size is taken over before fill(), which allocates
 * the pixels and sets the alpha that the copy loop leaves untouched.
 */
#include "textures/TextureGeneratorImage.h"

void TextureGeneratorImage::generate() {
    const bool loaded = image != nullptr && !image->empty();
    width = loaded ? image->width : 0;
    height = loaded ? image->height : 0;
    fill(0, 0, 0, 127);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            std::uint8_t* p = pixel(i, j);
            p[0] = image->sample(i, j, 0);
            p[1] = image->sample(i, j, 1);
            p[2] = image->sample(i, j, 2);
        }
    }
}
