// The cellular scene: a cellular backdrop, random Bezier morphs and a bending
// curve; 17.41 s, then a fade to black over 5 s.
#include "scenes/CellularScene.h"

#include <GL/glew.h>

#include "base/CameraState.h"
#include "base/FrameView.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/CellularNoise.h"
#include "objects/LineGenerator.h"
#include "objects/Lines2Lines.h"
#include "objects/MovingBezier.h"
#include "routes/Orbits.h"
#include "routes/Route.h"
#include "scenes/Transitions.h"

namespace {
constexpr float kDuration = 17.41f;
const Vec3 kStartEye(0.0f, 0.0f, 5.5f);
const Vec3 kStartLight(0.0f, 0.0f, 1.0f);
const Vec2 kFirstCorner(-0.45f, -0.45f);
const Vec2 kLastCorner(0.45f, 0.45f);

CameraState camera = CameraState::startingAt(kStartEye, kStartLight);
// Never started: its routes sit at their end values, which equal their starts.
CameraRig fixedRig() {
    const Vec3 eye(0.0f, 0.0f, 5.0f);
    const Vec3 target(0.0f, 0.0f, 2.5f);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    return CameraRig{eye, eye, target, target, up, up, kDuration};
}

CameraRig rig = fixedRig();
EndTransition ending{TransitionKind::Fade, 5.0f, GL_FRONT, true};
OrbitTable orbits;
int hookCalls = 0;

Shader* cellShader = nullptr;
Shader* lightingShader = nullptr;
CellularNoise* backdrop = nullptr;
Lines2Lines* curves1 = nullptr;
Lines2Lines* curves2 = nullptr;
MovingBezier* bender = nullptr;
FrameView* lightingView = nullptr;  // what lightingShader holds, for the curve's wide lines

// Five random cubic curves between the two corners, morphed one into the next
// in polar form; the generators belong to the scene.
std::unique_ptr<Lines2Lines> makeRandomCurveMorph(Vec2 first, Vec2 last, Scene& scene) {
    const Vec2 span = last - first;
    std::vector<LineGenerator*> generators;
    for (int i = 0; i < 5; ++i) {
        const float f1 = randomFraction();
        const float f2 = randomFraction();
        const float f3 = randomFraction();
        const float f4 = randomFraction();
        const Vec2 p1(first.x + f2 * span.x, first.y + f1 * span.y);
        const Vec2 p2(first.x + f4 * span.x, first.y + f3 * span.y);
        auto curve = std::make_unique<LineGeneratorCubicBezier>(300, first, p1, p2, last);
        curve->generate();
        generators.push_back(scene.keep(std::move(curve)));
    }
    auto morph = std::make_unique<Lines2Lines>(generators, 1, 1.0f, Vec3(0.75f), Vec3(0.45f), kDuration);
    morph->shader = lightingShader;
    morph->position = Vec3(0.0f, 0.0f, 3.0f);
    morph->spin = false;
    morph->lifetime = kDuration;
    return morph;
}

// ---- per frame ----

void sendLight(Vec3 eye, const Mat4& view) {
    lightingShader->use();
    lightingShader->setVec3("viewPos", eye);
    lightingShader->setVec3("light.position", camera.lightPos);
    lightingShader->setMat4("view", view);
    lightingView->view = view;
    lightingView->eye = eye;
}

void frameHook() {
    if (hookCalls == 0) orbits.initOrbits();
    rig.eye.update();
    rig.target.update();
    rig.up.update();
    const Vec3 eye = rig.eye.current;
    camera.lightPos = Vec3(eye.x, eye.y, eye.z - 0.007f);
    const Mat4 view = rig.viewMatrix();

    for (Lines2Lines* curves : {curves1, curves2}) {
        if (!curves->isAlive()) continue;
        curves->position = camera.lightPos;
        sendLight(eye, view);
    }
    if (backdrop->isAlive()) {
        cellShader->use();
        cellShader->setMat4("view", view);
        backdrop->position = Vec3(camera.lightPos.x, camera.lightPos.y,
                                  static_cast<float>(static_cast<double>(camera.lightPos.z) - 1.7));
        // The window may have changed size since the build.
        cellShader->setVec2("u_resolution", Vec2(static_cast<float>(hostWindowWidth()),
                                                 static_cast<float>(hostWindowHeight())));
        cellShader->setFloatArray("x_vertex", OrbitTable::kCount, orbits.orbitX.data());
        cellShader->setFloatArray("y_vertex", OrbitTable::kCount, orbits.orbitY.data());
        // Moved after the upload, so the shader shows the points of the frame before.
        orbits.updateOrbits();
    }
    if (bender->isAlive()) {
        bender->position = camera.lightPos;
        sendLight(eye, view);
    }
    ++hookCalls;
}
}  // namespace

// ---- set-up ----

std::unique_ptr<Scene> buildCellularScene() {
    // A fresh module state per build: the hooks of an earlier build are gone.
    camera = CameraState::startingAt(kStartEye, kStartLight);
    rig = fixedRig();
    ending.restart();
    ending.prepare();
    orbits = OrbitTable{};
    hookCalls = 0;

    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    camera.setProjectionForWindow(width, height);

    auto cell = std::make_unique<Shader>("s_3_0.dat", "s_3_1.dat");
    auto lighting = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    for (const Shader* shader : {cell.get(), lighting.get()}) {
        shader->use();
        shader->setMat4("projection", camera.projectionMatrix);
        shader->setMat4("view", camera.viewMatrix);
        shader->setVec3("viewPos", camera.cameraPos);
    }
    lighting->setVec3("light.position", camera.lightPos);
    lighting->setVec3("light.ambient", Vec3(0.6f));
    lighting->setVec3("light.diffuse", Vec3(0.7f));
    lighting->setVec3("light.specular", Vec3(1.0f));
    cellShader = cell.get();
    lightingShader = lighting.get();

    auto scene = std::make_unique<Scene>(kDuration, width, height);

    auto morph1 = makeRandomCurveMorph(kFirstCorner, kLastCorner, *scene);
    auto morph2 = makeRandomCurveMorph(kFirstCorner, kLastCorner, *scene);

    auto bend = std::make_unique<MovingBezier>(kDuration, kFirstCorner, kLastCorner, -1.5f,
                                               Vec3(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f));
    bend->position = Vec3(0.0f, 0.0f, 5.0f);
    bend->shader = lightingShader;
    lightingView = scene->keep(
        std::make_unique<FrameView>(FrameView{camera.projectionMatrix, camera.viewMatrix, camera.cameraPos}));
    bend->frameView = lightingView;
    bend->lifetime = kDuration;

    auto cells = std::make_unique<CellularNoise>();
    cells->position = Vec3(0.0f, 0.0f, 3.0f);
    cells->shader = cellShader;
    cells->lifetime = kDuration;

    scene->keep(std::move(cell));
    scene->keep(std::move(lighting));

    backdrop = cells.get();
    curves1 = morph1.get();
    curves2 = morph2.get();
    bender = bend.get();
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(cells));
    objects.push_back(std::move(morph1));
    objects.push_back(std::move(morph2));
    objects.push_back(std::move(bend));
    scene->setObjects(std::move(objects), {0.0f, 0.0f, 0.0f, 0.0f});
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    scene->frameHook = frameHook;

    cellShader->use();
    return scene;
}
