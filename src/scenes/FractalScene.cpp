// The fractal and credits scene: a Burning Ship backdrop and four credit
// pictures; then a black wipe from the right.
#include "scenes/FractalScene.h"

#include "gpu/Gl.h"

#include <array>

#include "base/Background.h"
#include "base/BuildLog.h"
#include "base/CameraState.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/BurningShip.h"
#include "objects/ImageFG.h"
#include "routes/Route.h"
#include "scenes/SceneUniforms.h"

namespace {
// Sets up a fractal backdrop that lasts the whole scene and four pictures that come and go over
// it. prepareFractalScene can start the texture early; buildFractalScene takes that result, or
// makes the texture itself if none is waiting, and joins shaders, objects and start times. Each
// frame the hook reads the rig, updates the fractal shader and pins the living pictures to the
// light. The kCredits table serves both sides: files and times at build, offsets in the hook.
constexpr float kShipZoom = 0.04f;
const Vec2 kShipCentre(1.755f, 0.03f);
const Vec3 kStartEye(0.0f, 0.0f, 5.5f);
const Vec3 kStartLight(0.0f, 0.0f, 1.0f);

// startTime goes to the scene's list and lifetime to the picture, so a picture ends at their sum:
// g_0.dat runs from 3.79 to 3.79 + 7.61 = 11.40. All four are up together from 10.41 until then.
struct Credit {
    const char* file;
    float startTime;
    float lifetime;
    Vec3 offset;  // from the light, which sits just in front of the eye
};
const std::array<Credit, 4> kCredits = {{
    {"g_0.dat", 3.79f, 7.61f, Vec3(-0.55f, 0.55f, -0.0005f)},
    {"g_1.dat", 5.81f, 6.0f, Vec3(0.65f, 0.51f, -0.0005f)},
    {"g_2.dat", 7.81f, 5.0f, Vec3(0.75f, -0.01f, -0.0005f)},
    {"g_3.dat", 10.41f, 5.0f, Vec3(-0.73f, -0.21f, -0.0005f)},
}};

// What the frame hook moves and feeds; the scene owns it.
struct FractalState {
    // The rig's routes begin and end at the same place: the camera stands still.
    explicit FractalState(float seconds)
        : rig{Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 2.5f), Vec3(0.0f, 0.0f, 2.5f),
              Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), seconds} {}

    CameraState camera = CameraState::startingAt(kStartEye, kStartLight);
    CameraRig rig;
    std::unique_ptr<Shader> fractalShader;
    std::unique_ptr<Shader> creditShader;
    std::array<ImageFG*, 4> creditImages{};
};
// Hands the texture from prepareFractalScene to the next build; while it is not valid, the build
// generates its own.
Prepared<std::unique_ptr<TextureGenerator>> preparedShip;

// ---- per frame ----

// A living picture floats at a fixed offset from the light; pictures not yet
// started or already gone are left where they are.
void placeCredit(const Shader& fractal, ImageFG& picture, Vec3 light, Vec3 offset, Vec3 eye, const Mat4& view) {
    if (!picture.isAlive()) return;
    // With the light at z = 4.93, the offset's -0.0005 gives z = 4.9295.
    picture.position = light + offset;
    sendEyeLightView(fractal, eye, light, view);
}

void frameHook(FractalState& state) {
    CameraRig& rig = state.rig;
    rig.start();
    // All three routes are updated before the view and eye are read, so both describe the same
    // frame.
    rig.eye.update();
    rig.target.update();
    rig.up.update();
    const Mat4 view = rig.viewMatrix();
    const Vec3 eye = rig.eye.current;

    const Shader& fractal = *state.fractalShader;
    fractal.use();
    fractal.setMat4("view", view);
    state.camera.lightPos = Vec3(eye.x, eye.y, eye.z - 0.07f);
    fractal.setVec3("viewPos", eye);
    fractal.setVec3("light.position", state.camera.lightPos);

    for (std::size_t n = 0; n < kCredits.size(); ++n) {
        placeCredit(fractal, *state.creditImages[n], state.camera.lightPos, kCredits[n].offset, eye, view);
    }
}
}  // namespace

// ---- set-up ----

void prepareFractalScene() {
    preparedShip = Prepared<std::unique_ptr<TextureGenerator>>::start(
        [] { return BurningShip::generatedTexture(kShipZoom, kShipCentre); });
}

std::unique_ptr<Scene> buildFractalScene(const SceneEntry& entry) {
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto scene = std::make_unique<Scene>(entry, width, height);
    const float seconds = scene->duration;
    FractalState& state = *scene->keep(std::make_unique<FractalState>(seconds));
    state.camera.setProjectionForWindow(width, height);

    BuildLog log("scene_3.txt");
    state.fractalShader = std::make_unique<Shader>("s_0_0.dat", "s_0_1.dat");
    state.creditShader = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    Shader* const fractal = state.fractalShader.get();
    Shader* const credit = state.creditShader.get();
    sendCameraAndLight(*fractal, state.camera, kBrightLight);
    sendCameraAndLight(*credit, state.camera, kBrightLight);
    credit->setFloat("material.shininess", 100.0f);
    log.line("Loaded shaders.");
    log.line("Added to garbage collector.");

    auto ship = std::make_unique<BurningShip>(preparedShip.valid() ? preparedShip.take()
                                                                   : BurningShip::generatedTexture(kShipZoom, kShipCentre));
    // The hook leaves the ship here, 2 units in front of the eye at z = 5.
    ship->position = Vec3(0.0f, 0.0f, 3.0f);
    ship->shader = fractal;
    ship->lifetime = seconds;
    log.line("Made burning ship.");

    std::vector<std::unique_ptr<BaseObject3D>> objects;
    std::vector<float> startTimes;
    objects.push_back(std::move(ship));
    // Start times pair with objects by index, so a push to one list needs a push to the other.
    startTimes.push_back(0.0f);
    for (std::size_t n = 0; n < kCredits.size(); ++n) {
        auto picture = std::make_unique<ImageFG>(kCredits[n].file);
        picture->position = Vec3(0.0f);
        picture->shader = credit;
        picture->lifetime = kCredits[n].lifetime;
        // Taken before the move below empties picture; the hook needs the pointer to place it.
        state.creditImages[n] = picture.get();
        objects.push_back(std::move(picture));
        startTimes.push_back(kCredits[n].startTime);
    }
    log.line("Made credit images.");

    scene->setObjects(std::move(objects), std::move(startTimes));
    scene->frameHook = [&state] { frameHook(state); };
    log.line("Initialized scene.");
    return scene;
}
