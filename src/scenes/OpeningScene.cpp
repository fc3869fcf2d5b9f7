// The opening scene: a binary-counting cube, two tumbling textured cubes and
// drifting quads; 17 s, then a black wipe from the left.
#include "scenes/OpeningScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"


namespace {
CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 5.5f), Vec3(0.0f, 0.0f, 1.0f));

EndTransition ending{TransitionKind::WipeFromLeft, 5.51f, GL_BACK, true};
}  // namespace

std::unique_ptr<Scene> buildOpeningScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(17.0f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
