// The cellular scene: a cellular backdrop, random Bezier morphs and a bending
// curve; 17.41 s, then a fade to black over 5 s.
#include "scenes/CellularScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"
#include "routes/Route.h"

namespace {
CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 5.5f), Vec3(0.0f, 0.0f, 1.0f));
CameraRig rig{Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 17.41f};
EndTransition ending{TransitionKind::Fade, 5.0f, GL_FRONT, true};
}  // namespace

std::unique_ptr<Scene> buildCellularScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(17.41f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
