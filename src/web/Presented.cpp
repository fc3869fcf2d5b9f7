// The copy of the last presented frame, and reading pixels back.
#include "web/Presented.h"

#include <GL/glew.h>

#include <vector>

#include "gpu/PresentedCopy.h"

namespace {
// WebGL promises reads of RGBA bytes only; the show wants tight RGB rows.
void readRgb(int width, int height, std::uint8_t* rgb) {
    static std::vector<std::uint8_t> rgba;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[i * 3 + 0] = rgba[i * 4 + 0];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
}
}  // namespace

void keepPresentedFrame(int width, int height) {
    presentedCopy().keep(width, height);
}

void forgetPresentedFrame() {
    presentedCopy().release();
}

void readWindowPixels(bool front, int width, int height, std::uint8_t* rgb) {
    PresentedCopy& copy = presentedCopy();
    const bool fromCopy = front && copy.valid;
    if (fromCopy) glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
    readRgb(width, height, rgb);
    if (fromCopy) glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}
