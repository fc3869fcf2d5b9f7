// The title scene: three Archimedean tilings, polygon morphs, particle bursts,
// the title texts and the logo; 27 s, then a black wipe from the left.
#include "scenes/TitleScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"
#include "routes/Route.h"

namespace {
CameraState camera = CameraState::startingAt(Vec3(1.0f, 0.0f, 5.5f), Vec3(0.0f, 1.0f, 1.0f));
CameraRig rig{Vec3(1.0f, 0.0f, 5.0f), Vec3(5.0f, 0.0f, 5.0f), Vec3(1.0f, 0.0f, 2.5f), Vec3(5.0f, 0.0f, 2.5f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 27.0f};
EndTransition ending{TransitionKind::WipeFromLeft, 5.01f, GL_BACK, true};
}  // namespace

std::unique_ptr<Scene> buildTitleScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(27.0f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
