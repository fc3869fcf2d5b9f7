// Whether the front buffer can be read back on this driver.
#include "gpu/FrontBuffer.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace {
bool frontReadable = true;
}

bool probeFrontBuffer() {
    GLfloat saved[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    // Dark enough to pass unseen for the one frame it is on screen.
    constexpr GLubyte probe[3] = {3, 2, 1};
    glClearColor(probe[0] / 255.0f, probe[1] / 255.0f, probe[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    glFinish();
    GLubyte got[3] = {};
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, got);
    glReadBuffer(GL_BACK);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
    frontReadable = std::abs(got[0] - probe[0]) <= 1 && std::abs(got[1] - probe[1]) <= 1 &&
                    std::abs(got[2] - probe[2]) <= 1;
    return frontReadable;
}

GLenum readableBuffer(GLenum wanted) { return wanted == GL_FRONT && !frontReadable ? GL_BACK : wanted; }

void setFrontBufferReadable(bool readable) { frontReadable = readable; }
