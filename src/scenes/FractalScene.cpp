// The fractal and credits scene: a Burning Ship backdrop and four credit
// pictures; 10.65 s, then a black wipe from the right.
#include "scenes/FractalScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"
#include "routes/Route.h"

namespace {
CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 5.5f), Vec3(0.0f, 0.0f, 1.0f));
CameraRig rig{Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 10.65f};
EndTransition ending{TransitionKind::WipeFromRight, 5.01f, GL_FRONT, false};
}  // namespace

std::unique_ptr<Scene> buildFractalScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(10.65f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
