// Turning a texture generator's pixels into a GL texture.
#include "textures/TextureUpload.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gpu/Gl.h"

#include "gpu/GlCheck.h"

// The new texture is still bound on return, and makeUploadedTexture() relies on that.
GlTexture makeRepeatingTexture() {
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A filter without mipmaps lets the texture be sampled with level 0 alone; GL's default
    // minifying filter would need the further levels too.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

// Writes to whatever texture is bound to GL_TEXTURE_2D. Alpha is dropped on the way, and without
// pixels the level is still given its size but its contents are undefined.
void uploadRgbaLevel(int level, int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> rgb;
    if (rgba != nullptr && width > 0 && height > 0) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {
            rgb[3 * i] = rgba[4 * i];
            rgb[3 * i + 1] = rgba[4 * i + 1];
            rgb[3 * i + 2] = rgba[4 * i + 2];
        }
    }
    // Rows of 3 * width bytes are tight.
    GLint alignment = 4;
    // With the usual alignment of 4, GL would take a 5-pixel row of 15 bytes to be 16 long and
    // skew the image. The caller's setting is saved here and put back after the upload.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.empty() ? nullptr : rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void uploadPixels(const TextureGenerator& generator) {
    // Pixels are passed on only when their count matches the stated size, so the copy cannot read
    // past the end of the vector.
    const bool whole =
        generator.pixels.size() == static_cast<std::size_t>(std::max(generator.width, 0)) * std::max(generator.height, 0) * 4;
    uploadRgbaLevel(0, generator.width, generator.height,
                    whole && !generator.pixels.empty() ? generator.pixels.data() : nullptr);
    GL_CHECK("texture upload");
}

GlTexture makeGeneratedTexture(TextureGenerator& generator) {
    // Must run before the upload, because generating may change the width and height as well as
    // the pixels.
    generator.generate();
    return makeUploadedTexture(generator);
}

GlTexture makeUploadedTexture(const TextureGenerator& generated) {
    GlTexture texture = makeRepeatingTexture();
    uploadPixels(generated);
    return texture;
}
