// A real GL context for tests: GLUT windows under xvfb-run.
#include "GlContext.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "desktop/Presented.h"

#include <map>
#include <stdexcept>
#include <utility>

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <GL/glx.h>

namespace {
std::map<std::pair<int, int>, int> windows;
bool glutReady = false;
int lastUsed = 0;  // the window useGlWindow made current last

// GLUT makes a window current to call its callbacks and leaves it so; events
// that arrive for other windows would then take a test's drawing elsewhere.
void backToLastUsed() {
    if (lastUsed != 0) glutSetWindow(lastUsed);
}
}  // namespace

void useGlWindow(int width, int height) {
    if (!glutReady) {
        int argc = 1;
        char name[] = "gl_tests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
        glutReady = true;
    }
    auto it = windows.find({width, height});
    if (it == windows.end()) {
        glutInitWindowSize(width, height);
        glutInitWindowPosition(0, 0);
        const int id = glutCreateWindow("gl_tests");
        // Tests that process window events (resizing) need every window to have one.
        glutDisplayFunc([] { backToLastUsed(); });
        glutReshapeFunc([](int w, int h) {
            glViewport(0, 0, w, h);  // what GLUT does without the callback
            backToLastUsed();
        });
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) throw std::runtime_error("glewInit failed");
        glGetError();  // GLEW may leave an enum error behind
        it = windows.emplace(std::make_pair(width, height), id).first;
    }
    glutSetWindow(it->second);
    lastUsed = it->second;
    // Every window opens at the screen's corner, so a later or larger one
    // may cover part of this one; what lies under it is not this window's
    // to read from the front buffer. On top, the whole window is its own.
    Display* display = glXGetCurrentDisplay();
    XRaiseWindow(display, glXGetCurrentDrawable());
    XSync(display, False);
    glViewport(0, 0, width, height);
}

std::vector<std::uint8_t> readPixelsRgb(int width, int height, GLenum buffer) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    const int stride = width * 3;
    // GL rows start at the bottom; PNG rows at the top.
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data() + static_cast<std::size_t>(stride) * (height - 1),
                          -stride) != 0;
}

namespace {
// Whether the front buffer reads back is the process's one answer, which
// tests that probe it (or set it) would otherwise leave to whichever test
// runs next: each test starts as a fresh process does, never probed.
// Likewise each window's context starts a test with the state a new one has
// in what tests set and may not put back (the clear colour above all).
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        setFrontBufferReadable(true);
        for (const auto& [size, id] : windows) {
            glutSetWindow(id);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClearDepth(1.0);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
            glUseProgram(0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDrawBuffer(GL_BACK);
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        }
        backToLastUsed();
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
