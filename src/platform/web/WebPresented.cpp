// The copy of the last presented frame, and reading pixels back.
#include "platform/web/WebPresented.h"

#include <GL/glew.h>

#include <vector>

#include "gpu/GlNames.h"

namespace {
// Keeps an offscreen copy of the window's colour picture and hands pixels back as tight RGB.
// keepPresentedFrame, called by the frame loop just before the swap, sizes the one shared copy and
// blits into it; readWindowPixels then reads that copy or the framebuffer bound at the time. The
// valid flag links the two, since a copy that has had no blit since its storage was made must not
// be read.
struct PresentedCopy {
    GlFramebuffer framebuffer;
    GLuint renderbuffer = 0;
    int width = 0;
    int height = 0;
    bool valid = false;

    // Does nothing while the size stays the same. New storage has undefined contents, so valid is
    // dropped here and set again only after the next blit.
    void ensure(int w, int h) {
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
};

PresentedCopy& presented() {
    static PresentedCopy copy;
    return copy;
}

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
    PresentedCopy& copy = presented();
    copy.ensure(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.framebuffer.get());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER resets both the read and the draw binding, so later drawing goes to the
    // window again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    copy.valid = true;
}

void readWindowPixels(bool front, int width, int height, std::uint8_t* rgb) {
    PresentedCopy& copy = presented();
    // A front request before the first copy falls back to the framebuffer currently bound for
    // reading.
    const bool fromCopy = front && copy.valid;
    if (fromCopy) glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.get());
    readRgb(width, height, rgb);
    if (fromCopy) glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}
