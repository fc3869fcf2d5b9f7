// The greetings scene: a low flight over a noise landscape with dissolving
// greetings; 24.21 s, then a black curtain from the top over 5 s.
#include "scenes/GreetingsScene.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "runtime/CameraState.h"
#include "scenes/Transitions.h"
#include "routes/Route.h"

namespace {
CameraState camera = CameraState::startingAt(Vec3(-6.0f, 21.1f, 130.3f), Vec3(0.0f, 61.1f, -50.0f));
CameraRig rig{Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 24.21f};
EndTransition ending{TransitionKind::CurtainFromTop, 5.0f, GL_FRONT, true};
}  // namespace

std::unique_ptr<Scene> buildGreetingsScene() {
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    auto scene = std::make_unique<Scene>(24.21f, width, height);
    scene->setObjects({}, {});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    return scene;
}
