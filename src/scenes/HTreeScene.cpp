// The H-tree scene: a slate-blue H-tree turning by 60 degrees; 10.21 s, then
// a fade to black over 7 s, after which the show ends.
#include "scenes/HTreeScene.h"

#include <GL/glew.h>

#include "base/CameraState.h"
#include "base/FrameView.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/HTree.h"
#include "scenes/SceneUniforms.h"
#include "scenes/Transitions.h"

namespace {
const CameraState kStartCamera = CameraState::startingAt(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 61.1f, -50.0f));
CameraState camera = kStartCamera;

EndTransition ending{TransitionKind::Fade, 7.0f, GL_FRONT, true};

constexpr float kSeconds = 10.21f;
}  // namespace

std::unique_ptr<Scene> buildHTreeScene() {
    // Set-up: projection, the lighting shader and its fixed uniforms.
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    // A rebuilt scene starts from the module's start values again.
    camera = kStartCamera;
    ending.restart();
    ending.prepare();
    camera.setProjectionForWindow(width, height);

    auto lighting = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    sendCameraAndLight(*lighting, camera, kBrightLight);
    lighting->setFloat("material.shininess", 100.0f);

    auto scene = std::make_unique<Scene>(kSeconds, width, height);
    Shader* shader = scene->keep(std::move(lighting));

    // The one object: the tree, 1.5 units in front of the eye.
    auto tree = std::make_unique<HTree>(0.5f, 1.5f, Vec3(62.0f / 255.0f, 73.0f / 255.0f, 122.0f / 255.0f));
    tree->position = Vec3(0.0f, 0.0f, 0.0f);
    tree->shader = shader;
    tree->frameView = scene->keep(
        std::make_unique<FrameView>(FrameView{camera.projectionMatrix, camera.viewMatrix, camera.cameraPos}));
    tree->lifetime = kSeconds;

    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(tree));
    scene->setObjects(std::move(objects), {0.0f});

    // Nothing moves but the tree, which turns by its own clock.
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    scene->frameHook = [] {};
    return scene;
}
