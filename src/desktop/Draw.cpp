// The desktop's drawing forms: GL's own wide lines and GLUT's bitmap font.
#include "gpu/Draw.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

namespace draw {

void drawQuads(int firstVertex, int vertexCount) { drawArrays(GL_QUADS, firstVertex, vertexCount); }

GlBuffer makeQuadIndexBuffer(int) { return GlBuffer{}; }

const void* currentContext() { return glXGetCurrentContext(); }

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

int textCharWidth(unsigned char c) { return glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, c); }

int textWidth(const std::string& text) {
    return glutBitmapLength(GLUT_BITMAP_TIMES_ROMAN_24, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void drawBitmapText(const std::string& text, Vec2 origin, Vec3 colour) {
    // Fixed-function bitmaps: with program 0 and identity matrices the raster
    // position is in normalised device coordinates.
    glUseProgram(0);
    if (framesUnseen()) return;
    glColor3f(colour.r, colour.g, colour.b);
    glRasterPos2f(origin.x, origin.y);
    for (const char c : text) glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, static_cast<unsigned char>(c));
}

std::string shaderSource(const std::string& source, GLenum) { return source; }

}  // namespace draw
