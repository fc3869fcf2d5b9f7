// A texture holding the pixels of a loaded JPEG image.
#pragma once

#include "textures/JpegImage.h"
#include "textures/TextureGenerator.h"

class TextureGeneratorImage : public TextureGenerator {
public:
    explicit TextureGeneratorImage(const JpegImage* image) : TextureGenerator(0, 0), image(image) {}
    // Takes the image's size; each pixel (R, G, B, 127). A grey image gives
    // its sample as R, G and B; an empty image an empty grid.
    void generate() override;

    const JpegImage* image;  // not owned
};
