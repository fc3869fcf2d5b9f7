// The H-tree scene: a slate-blue H-tree turning by 60 degrees; 10.21 s, then
// a fade to black over 7 s, after which the show ends.
#include "scenes/HTreeScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"


namespace {
CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 61.1f, -50.0f));

EndTransition ending{TransitionKind::Fade, 7.0f, GL_FRONT, true};
}  // namespace

std::unique_ptr<Scene> buildHTreeScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(10.21f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
