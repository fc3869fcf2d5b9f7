// The H-tree scene: a slate-blue H-tree turning by 60 degrees; then a fade
// to black, after which the show ends.
#include "scenes/HTreeScene.h"

#include "base/CameraState.h"
#include "base/FrameView.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/HTree.h"
#include "scenes/SceneUniforms.h"

std::unique_ptr<Scene> buildHTreeScene(const SceneEntry& entry) {
    // Set-up: projection, the lighting shader and its fixed uniforms.
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto scene = std::make_unique<Scene>(entry, width, height);
    CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 3.0f), Vec3(0.0f, 61.1f, -50.0f));
    camera.setProjectionForWindow(width, height);

    // Nothing moves but the tree, so only the set-up needs the camera.
    auto lighting = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    sendCameraAndLight(*lighting, camera, kBrightLight);
    lighting->setFloat("material.shininess", 100.0f);
    Shader* shader = scene->keep(std::move(lighting));

    // The one object: the tree, 1.5 units in front of the eye.
    auto tree = std::make_unique<HTree>(0.5f, 1.5f, Vec3(62.0f / 255.0f, 73.0f / 255.0f, 122.0f / 255.0f));
    tree->position = Vec3(0.0f, 0.0f, 0.0f);
    tree->shader = shader;
    tree->frameView = scene->keep(
        std::make_unique<FrameView>(FrameView{camera.projectionMatrix, camera.viewMatrix, camera.cameraPos}));
    tree->lifetime = scene->duration;

    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(tree));
    scene->setObjects(std::move(objects), {0.0f});

    // The tree turns by its own clock.
    scene->frameHook = [] {};
    return scene;
}
