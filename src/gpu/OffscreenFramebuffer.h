// The off-screen colour target the size of the window, in which the
// dissolving texts are drawn alone at build time so each can sample its own
// glyph pixels. Used once; its names stay allocated, idle, until exit.
#pragma once

#include <GL/glew.h>

// The framebuffer and its RGB colour texture; 0 before the first use.
extern GLuint offscreenFramebuffer;
extern GLuint offscreenTexture;

// Creates the framebuffer with a texture of the window's current size as its
// only attachment, binds it, reports an incomplete one and goes on, then
// binds the texture and clears the colour buffer. Returns completeness.
bool bindOffscreenTarget();

// Prints "ERROR::FRAMEBUFFER:: Framebuffer is not complete!" unless the bound
// framebuffer is complete; returns whether it is.
bool reportFramebufferStatus();

// Back to the window's own framebuffer.
void bindDefaultFramebuffer();
