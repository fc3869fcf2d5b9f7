// Turning a texture generator's pixels into a GL texture.
#include "textures/TextureUpload.h"

#include <cstddef>
#include <vector>

#include <GL/glew.h>

#include "gpu/GlCheck.h"
#include "textures/Mipmaps.h"

GlTexture makeRepeatingTexture() {
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

void uploadRgbaAsRgb(int level, int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> rgb;
    if (rgba != nullptr) {
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            rgb[i * 3 + 0] = rgba[i * 4 + 0];
            rgb[i * 3 + 1] = rgba[i * 4 + 1];
            rgb[i * 3 + 2] = rgba[i * 4 + 2];
        }
    }
    // Tight RGB rows are not whole 4-byte words.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.empty() ? nullptr : rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void uploadPixels(const TextureGenerator& generator) {
    uploadRgbaAsRgb(0, generator.width, generator.height, generator.pixels.empty() ? nullptr : generator.pixels.data());
    // An empty image has no levels to derive.
    if (generator.width > 0 && generator.height > 0 &&
        generator.pixels.size() == static_cast<std::size_t>(generator.width) * generator.height * 4)
        uploadMipLevels(generator.pixels.data(), generator.width, generator.height);
    GL_CHECK("texture upload");
}

void uploadMipLevels(const std::uint8_t* pixels, int width, int height) {
    GLint level = 1;
    for (const MipLevel& mip : mipLevelsBelow(pixels, width, height)) {
        uploadRgbaAsRgb(level++, mip.width, mip.height, mip.pixels.data());
    }
    GL_CHECK("texture mipmap upload");
}

GlTexture makeGeneratedTexture(TextureGenerator& generator) {
    generator.generate();
    return makeUploadedTexture(generator);
}

GlTexture makeUploadedTexture(const TextureGenerator& generated) {
    GlTexture texture = makeRepeatingTexture();
    uploadPixels(generated);
    return texture;
}
