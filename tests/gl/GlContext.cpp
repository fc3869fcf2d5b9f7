// A real GL context for tests: GLUT windows under xvfb-run.
#include "GlContext.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <map>
#include <stdexcept>
#include <utility>

namespace {
std::map<std::pair<int, int>, int> windows;
bool glutReady = false;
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
        glutDisplayFunc([] {});
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) throw std::runtime_error("glewInit failed");
        glGetError();  // GLEW may leave an enum error behind
        it = windows.emplace(std::make_pair(width, height), id).first;
    }
    glutSetWindow(it->second);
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
