// The drawing forms of a full desktop GL, as the Linux and Windows programs
// both have it: GL's own quads, wide lines and program point size, and the
// shaders' sources as written.
#include "gpu/Draw.h"

namespace draw {

void drawQuads(int firstVertex, int vertexCount) { drawArrays(GL_QUADS, firstVertex, vertexCount); }

GlBuffer makeQuadIndexBuffer(int) { return GlBuffer{}; }

void drawWideLines(const WideLines& lines) {
    glBindVertexArray(lines.vertexArray);
    glLineWidth(lines.widthPixels);
    drawArrays(GL_LINES, 0, lines.vertexCount);
    glLineWidth(1.0f);
}

void fixTextureAlphaZero() { glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ZERO); }

void setShaderPointSize(bool on) {
    if (on) {
        glEnable(GL_PROGRAM_POINT_SIZE);
    } else {
        glDisable(GL_PROGRAM_POINT_SIZE);
    }
}

std::string shaderSource(const std::string& source, GLenum) { return source; }

}  // namespace draw
