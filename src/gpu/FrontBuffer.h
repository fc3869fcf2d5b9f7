// Whether the front buffer (the picture on screen) can be read back. Some
// drivers (Mesa's software path under a virtual X server) return black for
// it; the endings then read the back buffer, which on the first end-phase
// frame holds the scene drawn once more, one frame after the last one shown.
#pragma once

#include <GL/glew.h>

// Presents one near-black frame and reads it back from the front buffer;
// remembers the answer. Needs a mapped double-buffered window (call it from
// the first display callback). Leaves the clear colour as it was.
bool probeFrontBuffer();

// The buffer to read when `wanted` is asked for: GL_BACK in place of
// GL_FRONT where the probe found the front buffer unreadable.
GLenum readableBuffer(GLenum wanted);

// For tests: set the answer without probing.
void setFrontBufferReadable(bool readable);
