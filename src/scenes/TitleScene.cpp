// The title scene: three Archimedean tilings, polygon morphs, particle bursts,
// the title texts and the logo; 27 s, then a black wipe from the left.
#include "scenes/TitleScene.h"

#include "gpu/Gl.h"

#include <array>
#include <string>
#include <vector>

#include "base/Background.h"
#include "base/BuildLog.h"
#include "base/CameraState.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/ImageFG.h"
#include "objects/LineGenerator.h"
#include "objects/Lines2Lines.h"
#include "objects/SnubSquarePlane.h"
#include "objects/Sprites.h"
#include "objects/Text.h"
#include "routes/Route.h"
#include "scenes/SceneUniforms.h"

namespace {
// Builds a scene whose camera flies past tiled planes while bursts, line figures and a logo travel
// with the eye. Tiling vertices may be computed ahead on the worker; the build takes them or
// computes them itself, then creates shaders and objects and hands the objects over with their
// start times. A state record kept by the scene holds the camera, the shaders and plain pointers
// to the travelling objects. Each frame the hook advances the camera, updates the plane shader,
// then repositions the travellers.
constexpr float kTwoPi = 6.2831855f;
constexpr float kThreeHalfPi = 4.712389f;

// What the frame hook moves and feeds; the scene owns it.
struct TitleState {
    explicit TitleState(float seconds)
        : rig{Vec3(1.0f, 0.0f, 5.0f), Vec3(5.0f, 0.0f, 5.0f), Vec3(1.0f, 0.0f, 2.5f), Vec3(5.0f, 0.0f, 2.5f),
              Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), seconds} {}

    CameraState camera = CameraState::startingAt(Vec3(1.0f, 0.0f, 5.5f), Vec3(0.0f, 1.0f, 1.0f));
    CameraRig rig;  // flies for the scene's whole play time
    int hookCalls = 0;
    std::unique_ptr<Shader> planeShader;
    std::unique_ptr<Shader> lightingShader;
    // These pointers own nothing: the scene's object list does. The scene drops its objects and
    // the frame hook together, so the hook does not run on freed objects.
    BaseObject3D* logo = nullptr;
    std::array<Sprites*, 4> bursts{};  // bursts 1, 2, 3, 4
    Lines2Lines* polarLines = nullptr;
    Lines2Lines* linearLines = nullptr;
};

// The three tilings' columns and kinds, in the order the planes are made.
struct PlaneTiling {
    int columns;
    int kind;
};
// The index ties three things together: this table, the vertex lists and the planes built from
// them. The third plane, for example, uses 30 columns and kind 1.
constexpr std::array<PlaneTiling, 3> kPlaneTilings = {{{40, 0}, {30, 2}, {30, 1}}};
constexpr float kPlaneEdge = 0.25f;
using PlaneVertices = std::array<std::vector<float>, 3>;

// Can run on the worker thread, so it must stay free of GL calls and random numbers.
PlaneVertices makePlaneVertices() {
    PlaneVertices vertices;
    for (std::size_t i = 0; i < kPlaneTilings.size(); ++i) {
        vertices[i] = tiledPlaneVertices(kPlaneTilings[i].columns, kPlaneEdge, kPlaneTilings[i].kind);
    }
    return vertices;
}
Prepared<PlaneVertices> preparedPlanes;

// ---- set-up -----------------------------------------------------------------

template <typename T>
T* placed(std::unique_ptr<T>& object, Vec3 position, Shader* shader, float lifetime) {
    // Ownership stays with the caller. The returned pointer remains good after the unique_ptr is
    // moved into the object list, because the object itself does not move.
    object->position = position;
    object->shader = shader;
    object->lifetime = lifetime;
    return object.get();
}

std::unique_ptr<Sprites> makeBurst(int count, float outer, float spread, int kind, float duration, Shader* shader) {
    auto burst = std::make_unique<Sprites>(count, 0.1f, outer, spread, kind, duration);
    burst->position = Vec3(1.0f, 0.0f, 3.0f);
    burst->shader = shader;
    // The burst's own duration doubles as its lifetime, so the two cannot drift apart.
    burst->lifetime = duration;
    return burst;
}

// ---- per frame --------------------------------------------------------------

// Keeps an object on screen in front of the eye and gives the lighting
// shader this frame's camera.
void ride(const TitleState& state, BaseObject3D* object, float sideways, const Vec3& eye, const Mat4& view) {
    if (object == nullptr || !object->isAlive()) return;
    const Vec3& light = state.camera.lightPos;
    // With the eye at (1, 0, 5) the light is at z 4.993 and the object at z 4.493; a sideways
    // value of -0.5 puts it at x 0.5. This replaces the position given at build time.
    object->position = Vec3(light.x + sideways, light.y, light.z - 0.5f);
    sendEyeLightView(*state.lightingShader, eye, light, view);
}

void frameHook(TitleState& state) {
    CameraRig& rig = state.rig;
    // The flight starts on the first frame, not at build time, since scenes are built before they
    // play.
    if (state.hookCalls == 0) rig.start();
    rig.eye.update();
    rig.target.update();
    rig.up.update();
    const Mat4 view = rig.viewMatrix();
    state.camera.viewMatrix = view;
    const Shader& plane = *state.planeShader;
    // The riders below leave the lighting program current, so the plane program has to be selected
    // again each frame before its uniforms are sent.
    plane.use();
    plane.setMat4("view", view);

    const Vec3 eye = rig.eye.current;
    state.camera.lightPos = Vec3(eye.x, eye.y, eye.z - 0.007f);
    plane.setVec3("viewPos", eye);
    plane.setVec3("light.position", state.camera.lightPos);

    // Every living rider resends the same camera values. When none is alive the lighting program
    // keeps old ones, which no other object of this scene draws with.
    ride(state, state.logo, 0.0f, eye, view);
    for (Sprites* burst : state.bursts) ride(state, burst, 0.0f, eye, view);
    ride(state, state.polarLines, -0.5f, eye, view);
    ride(state, state.linearLines, 0.5f, eye, view);
    ++state.hookCalls;
}
}  // namespace

void prepareTitleScene() { preparedPlanes = Prepared<PlaneVertices>::start(makePlaneVertices); }

std::unique_ptr<Scene> buildTitleScene(const SceneEntry& entry) {
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto scene = std::make_unique<Scene>(entry, width, height);
    // The scene owns the state from here on, so the reference stays good for the hook. Kept extras
    // are released after the objects, which lets objects hold plain shader pointers.
    TitleState& state = *scene->keep(std::make_unique<TitleState>(scene->duration));
    // Must come before the uniforms are sent: the frame hook never resends the projection.
    state.camera.setProjectionForWindow(width, height);
    BuildLog log("scene_2.txt");

    state.planeShader = std::make_unique<Shader>("s_2_0.dat", "s_2_1.dat");
    state.lightingShader = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    Shader* const plane = state.planeShader.get();
    Shader* const lighting = state.lightingShader.get();
    sendCameraAndLight(*plane, state.camera, kBrightLight);
    sendCameraAndLight(*lighting, state.camera, kBrightLight);
    lighting->setFloat("material.shininess", 0.6f);
    log.line("Loaded shaders.");
    log.line("Added to garbage collector.");

    // Without an earlier prepareTitleScene call the vertices are computed here, with the same
    // result but a longer build.
    const PlaneVertices planeVertices = preparedPlanes.valid() ? preparedPlanes.take() : makePlaneVertices();
    auto plane1 = std::make_unique<SnubSquarePlane>(kPlaneTilings[0].kind, planeVertices[0]);
    // The planes relay each other: this one lives from 0 to 9 s, the second from 9 to 18 s, and
    // the third from 18 to 27.5 s, just past the 27 s of play.
    placed(plane1, Vec3(-7.0f, 2.0f, 0.0f), plane, 9.0f);
    log.line("Made regular plane 1.");
    auto plane2 = std::make_unique<SnubSquarePlane>(kPlaneTilings[1].kind, planeVertices[1]);
    placed(plane2, Vec3(-7.0f, 2.0f, -1.0f), plane, 9.0f);
    log.line("Made regular plane 2.");
    auto plane3 = std::make_unique<SnubSquarePlane>(kPlaneTilings[2].kind, planeVertices[2]);
    placed(plane3, Vec3(-7.0f, 2.0f, 0.0f), plane, 9.5f);
    log.line("Made regular plane 3.");

    auto burst1 = makeBurst(360, 0.85f, kTwoPi, 0, 3.0f, lighting);
    log.line("Made first sprites.");
    auto burst2 = makeBurst(240, 0.75f, kThreeHalfPi, 0, 3.0f, lighting);
    auto burst3 = makeBurst(480, 0.85f, kTwoPi, 1, 4.1f, lighting);
    auto burst4 = makeBurst(360, 0.75f, kThreeHalfPi, 1, 4.1f, lighting);
    state.bursts = {burst1.get(), burst2.get(), burst3.get(), burst4.get()};
    log.line("Remaining sprites done.");

    // Both line objects share these generators through plain pointers. Moving the owners into the
    // scene below leaves the addresses unchanged, and the scene frees them after the objects.
    std::vector<LineGenerator*> polygons;
    auto ownedPolygons = makePolygonGenerators(0.2f);
    for (auto& g : ownedPolygons) polygons.push_back(g.get());
    const Vec3 holdColour(0.75f), morphColour(0.45f);
    auto polarLines = std::make_unique<Lines2Lines>(polygons, 1, 1.0f, holdColour, morphColour, 13.5f);
    state.polarLines = placed(polarLines, Vec3(-0.5f, 0.0f, 3.0f), lighting, 13.5f);
    log.line("Line 2 line generator added.");
    for (auto& g : ownedPolygons) scene->keep(std::move(g));
    log.line("Added generators to gc.");
    auto linearLines = std::make_unique<Lines2Lines>(polygons, 0, 1.0f, holdColour, morphColour, 13.5f);
    state.linearLines = placed(linearLines, Vec3(0.5f, 0.0f, 3.0f), lighting, 13.5f);

    auto maker = makeCenteredText("TRASKIEL", 3.98f, plane);
    auto presents = makeCenteredText("PRESENTS", 3.5f, plane);

    auto logo = std::make_unique<ImageFG>("g_4.dat");
    log.line("Loaded logo.");
    // Starting at 12.81 s, the logo ends at 17.27 s, half a second before the next text starts at
    // 17.77 s. Change the lifetime and the start times together.
    state.logo = placed(logo, Vec3(0.0f), lighting, 4.46f);

    auto party1 = makeCenteredText("A DEMO FOR", 4.34f, plane);
    auto party2 = makeCenteredText("SOLVEHAVEN 2022", 4.0f, plane);

    // This is the draw order, and each position must match its entry in the start times below.
    // Bursts are not listed by time: the first starts last, at 22.61 s.
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    objects.push_back(std::move(plane1));
    objects.push_back(std::move(polarLines));
    objects.push_back(std::move(linearLines));
    objects.push_back(std::move(plane2));
    objects.push_back(std::move(plane3));
    objects.push_back(std::move(burst1));
    objects.push_back(std::move(burst2));
    objects.push_back(std::move(burst3));
    objects.push_back(std::move(burst4));
    objects.push_back(std::move(maker));
    objects.push_back(std::move(presents));
    objects.push_back(std::move(logo));
    objects.push_back(std::move(party1));
    objects.push_back(std::move(party2));
    // Bursts share their start with a text: 4.33 s for burst 3 and the first text, 8.81 s for
    // burst 4 and the second. The entries at exactly 0 start with the scene. A count that differs
    // from the object list throws.
    scene->setObjects(std::move(objects),
                      {0.0f, 0.0f, 0.0f, 9.0f, 18.0f, 22.61f, 17.77f, 4.33f, 8.81f, 4.33f, 8.81f, 12.81f, 17.77f, 22.61f});

    // Has to follow setObjects, which clears the frame hook.
    scene->frameHook = [&state] { frameHook(state); };
    log.line("Initialized scene.");
    return scene;
}
