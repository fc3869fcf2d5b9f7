// Pushing the driver's copies of drawn pixels out.
#include "gpu/DrawnPixels.h"

#include <GL/glew.h>

#include "gpu/GlCheck.h"

namespace {
// The driver's cache holds this many images; one replaced per draw.
constexpr int kCachedImages = 4;
}  // namespace

void releaseDrawnPixelCopies() {
    GLboolean colourWrites[4] = {};
    GLboolean depthWrites = GL_FALSE;
    GLint program = 0;
    GLint unpackAlignment = 4;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glUseProgram(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The cache knows an image by its address. Two sets of addresses, used
    // in turn, so that none of this call's images is still cached from the
    // last call and each draw replaces one entry.
    static const GLubyte pixels[2][kCachedImages][3] = {};
    static int set = 0;
    set = 1 - set;
    for (const auto& pixel : pixels[set]) {
        glWindowPos2d(0, 0);
        glDrawPixels(1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    }

    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glUseProgram(static_cast<GLuint>(program));
    glDepthMask(depthWrites);
    glColorMask(colourWrites[0], colourWrites[1], colourWrites[2], colourWrites[3]);
    GL_CHECK("releasing drawn pixel copies");
}
