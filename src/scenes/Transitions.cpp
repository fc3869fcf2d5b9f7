// The full-screen endings of the scenes.
#include "scenes/Transitions.h"

#include <algorithm>
#include <cstring>

#include "base/Random.h"
#include "gpu/Draw.h"
#include "host/Host.h"
#include "scenes/WindowPicture.h"

namespace transition {

int wipeLeftColumns(float t, float seconds, int width) {
    const int c = static_cast<int>(t / seconds * static_cast<float>(width));
    return std::min(c, width);
}

int wipeRightEdge(float t, float seconds, int width) {
    const int c = static_cast<int>((1.0f - t / seconds) * static_cast<float>(width));
    return std::clamp(c, 0, width - 1);
}

int curtainRows(float t, float seconds, int height) {
    const int k = static_cast<int>(t / seconds * static_cast<float>(height));
    return std::min(height, k);
}

float fadeFactor(float t, float seconds) { return std::max(0.0f, 1.0f - t / seconds); }

void blackenColumns(std::vector<std::uint8_t>& image, int width, int height, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, width - 1);
    if (first > last) return;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    const std::size_t bytes = static_cast<std::size_t>(last - first + 1) * 3;
    for (int y = 0; y < height; ++y) {
        std::memset(image.data() + row * y + static_cast<std::size_t>(first) * 3, 0, bytes);
    }
}

void blackenRows(std::vector<std::uint8_t>& image, int width, int first, int last) {
    if (first > last) return;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::memset(image.data() + row * first, 0, row * static_cast<std::size_t>(last - first + 1));
}

void fadeInto(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, float factor) {
    fadeInto(src.data(), dst.data(), src.size(), factor);
}

void fadeInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t bytes, float factor) {
    for (std::size_t i = 0; i < bytes; ++i) {
        dst[i] = static_cast<std::uint8_t>(static_cast<float>(src[i]) * factor);
    }
}

}  // namespace transition

EndTransition::EndTransition(TransitionKind kind, float seconds, GLenum readBuffer, bool reseed)
    : kind(kind), seconds(seconds), readBuffer(readBuffer), reseed(reseed) {}

EndTransition::~EndTransition() = default;

void EndTransition::prepare() {
    if (!picture) picture = std::make_unique<WindowPicture>();
}

bool EndTransition::copiesOnGpu() const { return readBuffer == GL_BACK && kind != TransitionKind::Fade; }

void EndTransition::rehearse(int step) {
    prepare();
    if (step == 0) {
        // The window's size now is the likeliest at the capture.
        if (copiesOnGpu() && !picturePromised) picture->reserve(hostWindowWidth(), hostWindowHeight());
        return;
    }
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    if (copiesOnGpu()) {
        picture->warm();
    } else {
        GLint unpackAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        const std::uint8_t black[3 * 3 * 3] = {};
        picture->draw(black, 3, 3);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    }
    if (depthTest) glEnable(GL_DEPTH_TEST);
}

void EndTransition::rehearse() {
    for (int step = 0; step < kRehearsalSteps; ++step) rehearse(step);
}

void EndTransition::pairWith(EndTransition& next) {
    if (finished || !copiesOnGpu() || !next.copiesOnGpu()) return;
    handsPictureOn = true;
    next.picturePromised = true;
}

void EndTransition::handOnPicture(EndTransition& next) {
    if (!finished || !handsPictureOn || !picture) return;
    next.picture = std::move(picture);
}

void EndTransition::givePicture(std::vector<std::uint8_t> rgb, int width, int height) {
    givenImage = std::move(rgb);
    givenWidth = width;
    givenHeight = height;
}

std::vector<std::uint8_t> EndTransition::capturedPixels() const {
    if (!capturedImage.empty() || !picture || finished) return capturedImage;
    return picture->pixels();
}

bool EndTransition::step(int windowWidth, int windowHeight) {
    if (finished) return false;  // its picture is gone
    const bool given = endCalls == 0 && !givenImage.empty();
    if (endCalls == 0) {
        capturedWidth = given ? givenWidth : windowWidth;
        capturedHeight = given ? givenHeight : windowHeight;
    }
    const int width = capturedWidth;
    const int height = capturedHeight;
    if (endCalls == 0) {
        // Wipes and curtains of the frame just drawn only ever blacken the
        // picture where it stands: the GPU copies it, nothing is read back.
        // A fade remakes it from the bytes each frame; the presented frame
        // is the host's to read.
        pictureSent = !given && copiesOnGpu();
        if (!pictureSent) capturedImage.assign(static_cast<std::size_t>(width) * height * 3, 0);
        if (kind == TransitionKind::Fade) {
            fadedRows.assign(static_cast<std::size_t>(width) * 3 * std::min(height, kFadedRowsPerStrip), 0);
        }
        captureTime = now();
    }
    const float t = elapsedSeconds(captureTime);
    bool running = true;

    if (endCalls == 0) {
        // Freeze the picture just drawn (back buffer) or last shown (front).
        if (reseed) srandFromCalendar();
        glUseProgram(0);
        prepare();
        if (given) {
            capturedImage = std::move(givenImage);
            givenImage = {};
        } else if (!pictureSent) {
            // Tight rows (odd widths work); the front buffer from the host's
            // copy where the driver cannot read it.
            hostReadPixels(readBuffer == GL_FRONT ? HostBuffer::Front : HostBuffer::Back, width, height,
                           capturedImage.data());
        }
        if (pictureSent) {
            // The frame already shows the picture it copies.
            picture->copyFromWindow(GL_BACK, width, height);
        } else {
            // Where the scene's objects ended with it, this frame drew
            // nothing; showing the capture holds the picture still until the
            // effect begins. The depth the scene just wrote must not hide
            // any of it.
            const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
            glDisable(GL_DEPTH_TEST);
            showImage(capturedImage.data());
            if (depthTest) glEnable(GL_DEPTH_TEST);
        }
    } else {
        switch (kind) {
        case TransitionKind::WipeFromLeft: {
            const int c = transition::wipeLeftColumns(t, seconds, width);
            blackenColumns(wipedColumns, c - 1);
            wipedColumns = std::max(wipedColumns, c);
            break;
        }
        case TransitionKind::WipeFromRight: {
            if (endCalls == 1) wipeEdge = width - 1;
            const int c = transition::wipeRightEdge(t, seconds, width);
            blackenColumns(c + 1, wipeEdge);
            wipeEdge = c;
            break;
        }
        case TransitionKind::CurtainFromTop: {
            const int k = transition::curtainRows(t, seconds, height);
            blackenRows(height - k, height - 1 - curtainRows);
            curtainRows = std::max(curtainRows, k);
            break;
        }
        case TransitionKind::Fade:
            break;
        }
        if (kind == TransitionKind::Fade) {
            showFaded(t);
        } else if (pictureSent) {
            picture->drawKept();
        } else {
            showImage(capturedImage.data());
        }
        running = t < seconds;
    }
    ++endCalls;
    if (!running) {
        // The show moves on and never shows this picture again (a later run
        // builds its drawer anew); a paired ending takes it at the scene
        // change.
        finished = true;
        capturedImage = {};
        fadedRows = {};
        if (!handsPictureOn) picture.reset();
    }
    return running;
}

void EndTransition::showImage(const std::uint8_t* rgb) {
    picture->draw(rgb, capturedWidth, capturedHeight);
    // Unseen frames send nothing; the first one seen sends it all.
    pictureSent = kind != TransitionKind::Fade && !draw::framesUnseen();
}

void EndTransition::showFaded(float t) {
    if (draw::framesUnseen()) {
        // Each frame's fade is made afresh from the picture: one nobody
        // sees need not be made; the draw leaves its state all the same.
        picture->draw(capturedImage.data(), capturedWidth, capturedHeight);
        return;
    }
    const float factor = transition::fadeFactor(t, seconds);
    const std::size_t row = static_cast<std::size_t>(capturedWidth) * 3;
    picture->reserve(capturedWidth, capturedHeight);
    for (int y = 0; y < capturedHeight; y += kFadedRowsPerStrip) {
        const int rows = std::min(kFadedRowsPerStrip, capturedHeight - y);
        transition::fadeInto(capturedImage.data() + row * static_cast<std::size_t>(y), fadedRows.data(),
                             row * static_cast<std::size_t>(rows), factor);
        picture->sendRows(fadedRows.data(), y, rows);
    }
    picture->drawKept();
}

void EndTransition::blackenColumns(int first, int last) {
    if (!capturedImage.empty()) {
        transition::blackenColumns(capturedImage, capturedWidth, capturedHeight, first, last);
    }
    if (pictureSent) picture->blacken(first, 0, last - first + 1, capturedHeight);
}

void EndTransition::blackenRows(int first, int last) {
    if (!capturedImage.empty()) transition::blackenRows(capturedImage, capturedWidth, first, last);
    if (pictureSent) picture->blacken(0, first, capturedWidth, last - first + 1);
}
