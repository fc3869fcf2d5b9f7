// The copy of the last presented frame, and reading pixels back.
#include "windows/Presented.h"

#include "gpu/Gl.h"
#include "gpu/PresentedCopy.h"
#include "host/Host.h"

void keepPresentedFrame(int width, int height) { presentedCopy().keep(width, height); }

void forgetPresentedFrame() {
    presentedCopy().release();
}

bool restoreKeptFrame() { return presentedCopy().restore(); }

void readWindowPixels(bool front, int width, int height, std::uint8_t* rgb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);  // tight rows: odd widths work
    PresentedCopy& copy = presentedCopy();
    // With no valid copy kept, a front read falls through to the back buffer below.
    if (front && copy.valid) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        // The read buffer is state of the bound framebuffer, so the window's own has to be bound
        // again before GL_BACK is chosen: a framebuffer object has no back buffer to name.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        return;
    }
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

void hostReadPixels(HostBuffer buffer, int width, int height, std::uint8_t* rgb) {
    // Any value other than Front reads the frame being drawn.
    readWindowPixels(buffer == HostBuffer::Front, width, height, rgb);
}
