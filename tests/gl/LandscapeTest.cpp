// A landscape patch in a real context: its buffer, layout and texture.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "objects/Landscape.h"

TEST(Landscape, BuffersAndTextureOfANoisePatch) {
    useGlWindow(64, 64);
    const Landscape patch(50.0f, 61.1f, 50);
    EXPECT_EQ(patch.vertexCount, 10000);
    EXPECT_EQ(patch.byteSize, 320000);
    EXPECT_EQ(patch.position, Vec3(0.0f));
    EXPECT_EQ(patch.startTime, 0);

    glBindVertexArray(patch.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, patch.vbo.get());
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 320000);
    const GLint components[3] = {3, 3, 2};
    for (GLuint a = 0; a < 3; ++a) {
        GLint stride = 0, count = 0, enabled = 0;
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_SIZE, &count);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(stride, 32);
        EXPECT_EQ(count, components[a]);
        EXPECT_EQ(enabled, 1);
    }

    // The texture is the height image itself: grey, so a texel's brightness
    // matches the height pointAt reads from the same image pixel.
    glBindTexture(GL_TEXTURE_2D, patch.texture.get());
    std::vector<std::uint8_t> texels(256 * 256 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    const std::uint8_t* corner = &texels[(255 * 256 + 0) * 3];  // image row 255, column 0
    EXPECT_EQ(corner[0], corner[1]);
    EXPECT_EQ(patch.pointAt(0.0f, 0.0f).y,
              static_cast<float>(static_cast<int>(0.587 * corner[1] + 0.299 * corner[0] + 0.114 * corner[2])) / 255.0f *
                  61.1f);
    GLint levels = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &levels);
    EXPECT_EQ(levels, 1) << "mipmaps down to 1 x 1";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
