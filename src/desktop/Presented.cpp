// Reading back the picture on screen, directly or from a kept copy.
#include "desktop/Presented.h"

#include <GL/freeglut.h>

#include <cstdlib>

#include "gpu/PresentedCopy.h"
#include "host/Host.h"

namespace {
// True until probeFrontBuffer or setFrontBufferReadable says otherwise; while true,
// keepPresentedFrame copies nothing.
bool frontReadable = true;
// The front buffer on screen carries an overlay: its clean picture is the copy.
bool frontOverlaid = false;
}  // namespace

bool probeFrontBuffer() {
    GLfloat saved[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    // Dark enough to pass unseen for the one frame it is on screen.
    constexpr GLubyte probe[3] = {3, 2, 1};
    glClearColor(probe[0] / 255.0f, probe[1] / 255.0f, probe[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    // The swap has to be carried out before the front buffer is read, or the pixel could still be
    // the old frame's.
    glFinish();
    GLubyte got[3] = {};
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, got);
    glReadBuffer(GL_BACK);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
    // One step of rounding per channel is accepted: (2, 2, 1) passes, while a black (0, 0, 0)
    // fails on red, 3 away, and green, 2 away.
    frontReadable = std::abs(got[0] - probe[0]) <= 1 && std::abs(got[1] - probe[1]) <= 1 &&
                    std::abs(got[2] - probe[2]) <= 1;
    return frontReadable;
}

void keepPresentedFrame(int width, int height) {
    // Cleared before the early return, so a swap without an overlay ends the redirected reads even
    // where the front buffer is readable.
    frontOverlaid = false;
    if (frontReadable) return;
    presentedCopy().keep(width, height);
}

void forgetPresentedFrame() {
    frontOverlaid = false;
    presentedCopy().release();
}

void keepFrameUnderOverlay(int width, int height) {
    frontOverlaid = true;
    presentedCopy().keep(width, height);
}

bool restoreKeptFrame() { return presentedCopy().restore(); }

void prepareToKeepPresentedFrames() {
    static bool prepared = false;
    // A call made while the front buffer is readable leaves `prepared` unset, so a later one can
    // still warm the copy.
    if (prepared || frontReadable) return;
    prepared = true;
    presentedCopy().warm();
}

void readWindowPixels(GLenum buffer, int width, int height, std::uint8_t* rgb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);  // tight rows: odd widths work
    PresentedCopy& copy = presentedCopy();
    // Without a valid copy the read falls through to the window itself, as back buffer reads do.
    if (buffer == GL_FRONT && (!frontReadable || frontOverlaid) && copy.valid) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        // glReadBuffer acts on the bound read framebuffer, so the window's must be bound again
        // before GL_FRONT is selected.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_FRONT);
        return;
    }
    glReadBuffer(buffer);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void setFrontBufferReadable(bool readable) { frontReadable = readable; }

void hostReadPixels(HostBuffer buffer, int width, int height, std::uint8_t* rgb) {
    readWindowPixels(buffer == HostBuffer::Front ? GL_FRONT : GL_BACK, width, height, rgb);
}
