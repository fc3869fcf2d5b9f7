// The kept copy of the last presented frame.
#include "gpu/PresentedCopy.h"

// Holds one window frame in a renderbuffer, copied in from the back buffer and out again by blits.
// Storage is reallocated only when the size changes, which also drops the held frame, and each
// copy ends with framebuffer 0 bound.
void PresentedCopy::ensure(int w, int h) {
    if (framebuffer && w == width && h == height) return;
    if (!framebuffer) {
        framebuffer = makeFramebuffer();
        glGenRenderbuffers(1, &renderbuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = w;
    height = h;
    valid = false;
}

void PresentedCopy::keep(int w, int h) {
    ensure(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.get());
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    valid = true;
}

bool PresentedCopy::restore() const {
    if (!valid) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void PresentedCopy::release() {
    valid = false;
    // Shrinks the storage to one pixel; before the first keep there is nothing to shrink, and
    // ensure would create the objects.
    if (framebuffer && (width > 1 || height > 1)) ensure(1, 1);
}

void PresentedCopy::warm() {
    // Leaves 1 x 1 storage behind, so the next keep of a larger frame reallocates it.
    keep(1, 1);
    valid = false;
}

PresentedCopy& presentedCopy() {
    static PresentedCopy copy;
    return copy;
}
