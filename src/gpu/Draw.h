// The few drawing forms that differ between the desktop (GL with its
// compatibility functions) and the browser (WebGL 2): those with no form both
// have that keeps the desktop's pixels exactly. Every other draw in objects
// and scenes uses what both have. One backend per platform implements this.
#pragma once

#include "gpu/Gl.h"

#include <string>

#include "base/Math.h"
#include "gpu/GlNames.h"

namespace draw {

// Frames a seek plays on its way to a moment, which nobody sees: GL state
// moves as ever (programs, uniforms, buffers, textures), but nothing is
// drawn. Every draw of the show goes through drawArrays or the forms below,
// which skip their draws meanwhile (and the rasteriser discards anything
// else).
void beginUnseenFrames();
void endUnseenFrames();
bool framesUnseen();

// glDrawArrays, skipped in unseen frames.
void drawArrays(GLenum mode, int firstVertex, int vertexCount);

// Quads of four consecutive vertices, [firstVertex, firstVertex + vertexCount)
// of the bound vertex array, whose element buffer holds quads::triangleIndices
// (gpu/QuadTriangles.h) for all of them. The browser draws those
// triangles; the desktop draws GL_QUADS, since its driver rasterises some
// draws of quads in ways no draw of triangles matches to the pixel.
void drawQuads(int firstVertex, int vertexCount);

// The element buffer drawQuads needs for quadCount quads, bound to the bound
// vertex array (which keeps it): quads::triangleIndices in the browser, and
// no buffer at all (name 0) on the desktop, whose GL_QUADS take none.
GlBuffer makeQuadIndexBuffer(int quadCount);

// Lines wider than one pixel, drawn as GL_LINES pairs from vertex 0.
struct WideLines {
    GLuint vertexArray = 0;     // declares the attributes over a buffer holding `vertices`
    const float* vertices = nullptr;  // CPU copy of the buffer: attributes 0, 1, 2 as consecutive vec3s, position first
    int floatsPerVertex = 9;    // stride of `vertices` in floats
    int vertexCount = 0;        // two per line
    float widthPixels = 1.0f;   // width across the line, in window pixels
    Mat4 toClip{1.0f};          // projection * view * model the program places vertices with
};

// Draws `lines` with the current program; the line width is 1 again afterwards.
void drawWideLines(const WideLines& lines);

// Lets the vertex stage's gl_PointSize size points (on) or GL's fixed size of
// 1 (off); the browser's GL always takes gl_PointSize.
void setShaderPointSize(bool on);

// Makes the bound texture's alpha read as 0 whatever its texels hold, as
// fixed state the shader compiler can see (a swizzle); where the platform has
// no swizzle (WebGL 2) this does nothing and the texels' own alpha counts.
void fixTextureAlphaZero();

// Height in pixels of the text font's rows above a baseline (Times Roman 24).
constexpr int kTextFontHeight = 24;

// Advance of one character of the text font, in pixels.
int textCharWidth(unsigned char c);

// Advance of a one-line string of the text font (sum of its characters'), in pixels.
int textWidth(const std::string& text);

// Draws `text` in the text font, first glyph's origin at `origin` (normalised
// device coordinates, z 0, depth-tested like any fragment at depth 0.5), in
// `colour`, nothing at all when the origin lies outside the window; leaves
// program 0 current (callers make their own current again).
void drawBitmapText(const std::string& text, Vec2 origin, Vec3 colour);

// Which GL context is current: programs are shared between objects of one
// context only.
const void* currentContext();

// The source text of a shader stage as this platform's GL compiles it.
std::string shaderSource(const std::string& source, GLenum stage);

}  // namespace draw
