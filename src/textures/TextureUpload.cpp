// Turning a texture generator's pixels into a GL texture.
#include "textures/TextureUpload.h"

#include <GL/glew.h>

#include "gpu/GlCheck.h"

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
    // An empty image has no levels to derive.
    if (generator.width > 0 && generator.height > 0) glGenerateMipmap(GL_TEXTURE_2D);
    GL_CHECK("texture upload");
}

GlTexture makeGeneratedTexture(TextureGenerator& generator) {
    GlTexture texture = makeRepeatingTexture();
    generator.generate();
    uploadPixels(generator);
    return texture;
}

GlTexture makeUploadedTexture(const TextureGenerator& generated) {
    GlTexture texture = makeRepeatingTexture();
    uploadPixels(generated);
    return texture;
}
