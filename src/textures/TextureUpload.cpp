// Turning a texture generator's pixels into a GL texture.
#include "textures/TextureUpload.h"

#include <cstddef>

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

void uploadPixels(const TextureGenerator& generator) {
    // Rows are whole 4-byte pixels, so any unpack alignment fits them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, generator.width, generator.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 generator.pixels.empty() ? nullptr : generator.pixels.data());
    GL_CHECK("texture upload");
}

void uploadMipLevels(const std::uint8_t* pixels, int width, int height) {
    GLint level = 1;
    for (const MipLevel& mip : mipLevelsBelow(pixels, width, height)) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGB, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mip.pixels.data());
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
