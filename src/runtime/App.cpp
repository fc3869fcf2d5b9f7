// The program's entry: console menu, window, scene construction and the
// GLUT frame loop, with the orderly exit.
#include "runtime/App.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "scenes/SceneTable.h"

namespace {
std::array<std::unique_ptr<Scene>, kSceneCount> scenes;
int sceneIndex = 0;
int frameCount = 0;
Scene* currentScene = nullptr;

void shutdownAndExit() {
    for (auto& scene : scenes) scene.reset();
    std::exit(0);
}

void displayFrame() {
    if (frameCount == 0) {
        scenes[0]->start();
        currentScene = scenes[0].get();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Scene& s = *scenes[sceneIndex];
    if (elapsedSeconds(s.startTime) < s.duration) {
        s.draw();
        s.update();
        s.activate();
    } else {
        if (s.endFrameCount == 0) {
            s.draw();
            s.update();
            s.activate();
        }
        const bool running = s.endHook(&s, s.width, s.height);
        ++s.endFrameCount;
        if (!running) {
            if (++sceneIndex == kSceneCount) shutdownAndExit();
            scenes[sceneIndex]->start();
            currentScene = scenes[sceneIndex].get();
        }
    }
    glutSwapBuffers();
    ++frameCount;
}

void onKey(unsigned char key, int, int) {
    if (key == 27) shutdownAndExit();
}
}  // namespace

int runShow(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(1024, 720);
    glutInitWindowPosition(50, 50);
    glutCreateWindow("Velmorante");
    if (glewInit() != GLEW_OK) throw std::runtime_error("glewInit failed");
    glutDisplayFunc(displayFrame);
    glutKeyboardFunc(onKey);
    glutIdleFunc(glutPostRedisplay);
    std::cout << "Please wait." << std::endl;
    for (int i = kSceneCount - 1; i >= 0; --i) {
        scenes[i] = sceneBuilders[i]();
        std::cout << "... " << std::flush;
    }
    glutMainLoop();
    return 0;
}
