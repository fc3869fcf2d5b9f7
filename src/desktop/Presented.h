// Reading back the picture on screen (the front buffer). Some drivers
// (Mesa's software path under a virtual X server) return black for it; there
// the desktop host keeps a copy of each presented frame the show will read
// back in an off-screen framebuffer, and reads of the front buffer are served
// from that copy.
#pragma once

#include <GL/glew.h>

#include <cstdint>

// Presents one near-black frame and reads it back from the front buffer;
// remembers whether that worked. Needs a mapped double-buffered window (call
// it from the first display callback). Leaves the clear colour as it was.
bool probeFrontBuffer();

// Just before each swap: where the front buffer cannot be read, copies the
// back buffer (the frame about to be presented) aside. Does nothing otherwise.
void keepPresentedFrame(int width, int height);

// Just before a swap of a frame nobody will read back: gives back the
// storage of the copy kept for an earlier one.
void forgetPresentedFrame();

// Just before a swap with an overlay drawn over the frame: copies the frame
// aside as it is, wherever the front buffer can be read, and serves reads of
// the front buffer from that copy until a swap without an overlay.
void keepFrameUnderOverlay(int width, int height);
// Puts the kept frame back into the back buffer; false if none is kept.
bool restoreKeptFrame();

// Just before the show's first swap (a frame allowed to be slow): where
// frames will be kept, makes the copy and copies one pixel, so the driver's
// first copy, which builds its copying program, is not paid at a scene
// change. Later calls do nothing.
void prepareToKeepPresentedFrames();

// Reads width x height RGB bytes, tight rows, bottom row first, from `buffer`
// (GL_FRONT or GL_BACK) of the window; the front buffer from the kept copy
// where it cannot be read directly.
void readWindowPixels(GLenum buffer, int width, int height, std::uint8_t* rgb);

// For tests: set the answer without probing.
void setFrontBufferReadable(bool readable);
