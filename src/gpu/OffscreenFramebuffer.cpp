// The off-screen colour target of the text-particle preparation.
#include "gpu/OffscreenFramebuffer.h"

#include <iostream>

#include "platform/Host.h"

GLuint offscreenFramebuffer = 0;
GLuint offscreenTexture = 0;

bool reportFramebufferStatus() {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    std::cout << "ERROR::FRAMEBUFFER:: Framebuffer is not complete!" << std::endl;
    return false;
}

bool bindOffscreenTarget() {
    // A second preparation replaces the first target instead of leaking it.
    if (offscreenFramebuffer != 0) glDeleteFramebuffers(1, &offscreenFramebuffer);
    if (offscreenTexture != 0) glDeleteTextures(1, &offscreenTexture);

    glGenFramebuffers(1, &offscreenFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenFramebuffer);

    // The size is read once, now: the viewport keeps the window's size, so
    // normalised coordinates land on the same pixels here as on screen.
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    glGenTextures(1, &offscreenTexture);
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreenTexture, 0);

    const bool complete = reportFramebufferStatus();
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    glClear(GL_COLOR_BUFFER_BIT);
    return complete;
}

void bindDefaultFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
