// The cellular scene: a cellular backdrop, random Bezier morphs and a bending
// curve; then a fade to black.
#include "scenes/CellularScene.h"

#include "gpu/Gl.h"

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
#include "scenes/SceneUniforms.h"

namespace {
// Builds four objects that all start at time 0 and live for the scene's duration: a noise
// backdrop, two random curve morphs and one bending curve. buildCellularScene puts shaders, camera
// and orbits in one CellularState owned by the scene, then installs a hook that works on it by
// reference. On each call the hook takes the eye from a rig that stands still, puts the light just
// in front of it, then moves the living objects and feeds their shaders to match. The state's
// object pointers must be set before the hook first runs.
const Vec3 kStartEye(0.0f, 0.0f, 5.5f);
const Vec3 kStartLight(0.0f, 0.0f, 1.0f);
const Vec2 kFirstCorner(-0.45f, -0.45f);
const Vec2 kLastCorner(0.45f, 0.45f);

// Never started: its routes sit at their end values, which equal their starts.
CameraRig fixedRig(float seconds) {
    const Vec3 eye(0.0f, 0.0f, 5.0f);
    const Vec3 target(0.0f, 0.0f, 2.5f);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    return CameraRig{eye, eye, target, target, up, up, seconds};
}

// What the frame hook moves and feeds; the scene owns it.
struct CellularState {
    explicit CellularState(float seconds) : rig(fixedRig(seconds)) {}

    CameraState camera = CameraState::startingAt(kStartEye, kStartLight);
    CameraRig rig;
    OrbitTable orbits;
    // Zero only during the first hook call, which is when the orbits are laid out.
    int hookCalls = 0;
    std::unique_ptr<Shader> cellShader;
    std::unique_ptr<Shader> lightingShader;
    // Borrowed pointers: the scene's object list owns the four objects.
    CellularNoise* backdrop = nullptr;
    Lines2Lines* curves1 = nullptr;
    Lines2Lines* curves2 = nullptr;
    MovingBezier* bender = nullptr;
    FrameView lightingView;  // what lightingShader holds, for the curve's wide lines
};

// Five random cubic curves between the two corners, morphed one into the next
// in polar form; the generators belong to the scene.
std::unique_ptr<Lines2Lines> makeRandomCurveMorph(Vec2 first, Vec2 last, Scene& scene, Shader* shader) {
    const Vec2 span = last - first;
    std::vector<LineGenerator*> generators;
    for (int i = 0; i < 5; ++i) {
        // Drawn into named values so that the order of the draws is fixed; C++ leaves the
        // evaluation order of constructor arguments open, and the same random sequence could then
        // give another curve.
        const float f1 = randomFraction();
        const float f2 = randomFraction();
        const float f3 = randomFraction();
        const float f4 = randomFraction();
        // With a span of 0.9, f2 = 0.5 and f1 = 0 give p1 = (0, -0.45). Fractions from 0 to 1 keep
        // both control points, and so the whole curve, inside the box between the corners.
        const Vec2 p1(first.x + f2 * span.x, first.y + f1 * span.y);
        const Vec2 p2(first.x + f4 * span.x, first.y + f3 * span.y);
        auto curve = std::make_unique<LineGeneratorCubicBezier>(300, first, p1, p2, last);
        curve->generate();
        generators.push_back(scene.keep(std::move(curve)));
    }
    const float seconds = scene.duration;
    auto morph = std::make_unique<Lines2Lines>(generators, 1, 1.0f, Vec3(0.75f), Vec3(0.45f), seconds);
    morph->shader = shader;
    morph->position = Vec3(0.0f, 0.0f, 3.0f);
    morph->spin = false;
    morph->lifetime = seconds;
    return morph;
}

// ---- per frame ----

void sendLight(CellularState& state, Vec3 eye, const Mat4& view) {
    // Reads camera.lightPos, so the caller must store this frame's light first. lightingView is
    // updated alongside because the bending curve relies on it matching the shader.
    sendEyeLightView(*state.lightingShader, eye, state.camera.lightPos, view);
    state.lightingView.view = view;
    state.lightingView.eye = eye;
}

void frameHook(CellularState& state) {
    CameraRig& rig = state.rig;
    OrbitTable& orbits = state.orbits;
    if (state.hookCalls == 0) orbits.initOrbits();
    rig.eye.update();
    rig.target.update();
    rig.up.update();
    const Vec3 eye = rig.eye.current;
    // The eye rests at z = 5, so the light, and the curves placed on it, sit at z = 4.993.
    const Vec3 light = Vec3(eye.x, eye.y, eye.z - 0.007f);
    state.camera.lightPos = light;
    const Mat4 view = rig.viewMatrix();

    for (Lines2Lines* curves : {state.curves1, state.curves2}) {
        if (!curves->isAlive()) continue;
        curves->position = light;
        sendLight(state, eye, view);
    }
    if (state.backdrop->isAlive()) {
        const Shader& cells = *state.cellShader;
        cells.use();
        cells.setMat4("view", view);
        // 4.993 - 1.7 puts the backdrop at about z = 3.293, behind the curves as seen from the
        // eye; the z = 3 given at build time is replaced here.
        state.backdrop->position = Vec3(light.x, light.y, static_cast<float>(static_cast<double>(light.z) - 1.7));
        // The window may have changed size since the build.
        cells.setVec2("u_resolution", Vec2(static_cast<float>(hostWindowWidth()),
                                           static_cast<float>(hostWindowHeight())));
        cells.setFloatArray("x_vertex", OrbitTable::kCount, orbits.orbitX.data());
        cells.setFloatArray("y_vertex", OrbitTable::kCount, orbits.orbitY.data());
        // Moved after the upload, so the shader shows the points of the frame before.
        orbits.updateOrbits();
    }
    if (state.bender->isAlive()) {
        state.bender->position = light;
        sendLight(state, eye, view);
    }
    ++state.hookCalls;
}
}  // namespace

// ---- set-up ----

std::unique_ptr<Scene> buildCellularScene(const SceneEntry& entry) {
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto scene = std::make_unique<Scene>(entry, width, height);
    const float seconds = scene->duration;
    CellularState& state = *scene->keep(std::make_unique<CellularState>(seconds));
    // Must come before the projection is copied into the shaders and lightingView below; the hook
    // refreshes the view but not the projection.
    state.camera.setProjectionForWindow(width, height);

    state.cellShader = std::make_unique<Shader>("s_3_0.dat", "s_3_1.dat");
    state.lightingShader = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    Shader* const cell = state.cellShader.get();
    Shader* const lighting = state.lightingShader.get();
    const CameraState& camera = state.camera;
    for (const Shader* shader : {cell, lighting}) {
        shader->setMat4("projection", camera.projectionMatrix);
        shader->setMat4("view", camera.viewMatrix);
        shader->setVec3("viewPos", camera.cameraPos);
    }
    lighting->setVec3("light.position", camera.lightPos);
    lighting->setVec3("light.ambient", Vec3(0.6f));
    lighting->setVec3("light.diffuse", Vec3(0.7f));
    lighting->setVec3("light.specular", Vec3(1.0f));

    auto morph1 = makeRandomCurveMorph(kFirstCorner, kLastCorner, *scene, lighting);
    auto morph2 = makeRandomCurveMorph(kFirstCorner, kLastCorner, *scene, lighting);

    auto bend = std::make_unique<MovingBezier>(seconds, kFirstCorner, kLastCorner, -1.5f,
                                               Vec3(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f));
    bend->position = Vec3(0.0f, 0.0f, 5.0f);
    bend->shader = lighting;
    state.lightingView = FrameView{state.camera.projectionMatrix, state.camera.viewMatrix, state.camera.cameraPos};
    // The curve keeps this address, so the view has to live in the state and not in a local.
    bend->frameView = &state.lightingView;
    bend->lifetime = seconds;

    auto cells = std::make_unique<CellularNoise>();
    cells->position = Vec3(0.0f, 0.0f, 3.0f);
    cells->shader = cell;
    cells->lifetime = seconds;

    // Taken before the moves below, which leave the unique_ptrs empty.
    state.backdrop = cells.get();
    state.curves1 = morph1.get();
    state.curves2 = morph2.get();
    state.bender = bend.get();
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(cells));
    objects.push_back(std::move(morph1));
    objects.push_back(std::move(morph2));
    objects.push_back(std::move(bend));
    scene->setObjects(std::move(objects), {0.0f, 0.0f, 0.0f, 0.0f});
    // Capturing by reference works because the state lives on the heap under the scene's ownership
    // and does not end with this function.
    scene->frameHook = [&state] { frameHook(state); };
    return scene;
}
