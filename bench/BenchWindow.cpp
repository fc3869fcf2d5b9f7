// freeglut can be initialised once per process, so every benchmark shares
// this window instead of making its own.
#include "BenchWindow.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdlib>

bool openBenchWindow() {
    static bool tried = false;
    static bool ready = false;
    if (tried) return ready;
    tried = true;
    // freeglut ends the process when it finds no display: ask first.
    if (std::getenv("DISPLAY") == nullptr) return false;
    int argc = 1;
    char name[] = "velmorante_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(kBenchWidth, kBenchHeight);
    glutCreateWindow("velmorante_bench");
    glewExperimental = GL_TRUE;
    ready = glewInit() == GLEW_OK;
    if (ready) glViewport(0, 0, kBenchWidth, kBenchHeight);
    return ready;
}
