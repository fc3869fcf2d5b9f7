// The desktop's context and GLUT's bitmap font; the other drawing forms
// are full GL's (FullGlDraw.cpp).
#include "gpu/Draw.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

namespace draw {

const void* currentContext() { return glXGetCurrentContext(); }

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

}  // namespace draw
