// A copy of the last presented frame, for hosts whose front buffer cannot be
// read back (or where the browser has already taken the frame away).
#pragma once

#include "gpu/Gl.h"

#include "gpu/GlNames.h"

struct PresentedCopy {
    GlFramebuffer framebuffer;
    GLuint renderbuffer = 0;
    int width = 0;
    int height = 0;
    bool valid = false;  // holds a frame of the current size

    // Copies the window's frame just drawn (width x height) into the copy,
    // resizing it first if the window's size changed.
    void keep(int w, int h);
    // One copy of a single pixel, for a moment nobody watches: the driver
    // builds its copying program on the first copy (tens of milliseconds),
    // which would otherwise land in the first frame that keeps a copy. Holds
    // no frame afterwards.
    void warm();
    // Holds no frame any more and gives back the frame's storage, keeping
    // the GL objects (a pixel's worth): the next keep sizes it again.
    void release();
    // Copies the kept frame into the window's back buffer; false, doing
    // nothing, if no frame is held.
    bool restore() const;

private:
    void ensure(int w, int h);
};

// The one copy of the process (there is one window).
PresentedCopy& presentedCopy();
