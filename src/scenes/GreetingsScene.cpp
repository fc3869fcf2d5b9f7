// The greetings scene: a low flight over a noise landscape with dissolving
// greetings; then a black curtain from the top.
#include "scenes/GreetingsScene.h"

#include "gpu/Gl.h"

#include <array>

#include "base/Background.h"
#include "base/CameraState.h"
#include "base/FrameView.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/Landscape.h"
#include "objects/Text.h"
#include "objects/TextParticles.h"
#include "routes/Route.h"
#include "scenes/GreetingsFlight.h"
#include "scenes/SceneUniforms.h"

namespace {
// What the frame hook moves and feeds; the scene owns it.
struct GreetingsState {
    CameraState camera = CameraState::startingAt(Vec3(-6.0f, 21.1f, 130.3f), Vec3(0.0f, 61.1f, -50.0f));
    std::unique_ptr<Shader> landscapeShader;
    std::unique_ptr<Shader> secondShader;
    std::unique_ptr<GreetingsFlight> flight;
    FrameView groundView;  // what the landscape shader holds, for the patches' culling
};

const std::array<const char*, 8> greetings = {"Brolk", "Yastrimund", "Oflane", "Zentrova",
                                              "Kwirl", "Tovik",      "QXD",    "Mirabund"};
// Where each name's bitmap starts: names i and i + 4 share a quarter.
const std::array<Vec2, 4> namePlaces = {Vec2(-0.7f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f), Vec2(-0.7f, 0.5f)};
const Vec3 kTextColour(214.0f / 255.0f, 213.0f / 255.0f, 168.0f / 255.0f);
// The night: the terrain has faded into the black sky this far from the eye
// (a uniform of the landscape shader; the patches leave out what lies beyond).
constexpr float kFadeDistance = 50.0f;

// Patches 1 to 3 lie along the flight line, 4 and 5 beside it.
struct PatchPlace {
    int cells;
    Vec3 at;
};
const std::array<PatchPlace, 5> kPatches = {{{150, Vec3(0.0f, 0.0f, 0.0f)},
                                                 {150, Vec3(0.0f, 0.0f, 50.0f)},
                                                 {150, Vec3(0.0f, 0.0f, 100.0f)},
                                                 {50, Vec3(-50.0f, 0.0f, 50.0f)},
                                                 {50, Vec3(-50.0f, 0.0f, 0.0f)}}};

// Every patch stands on the same noise image, worked out once.
std::vector<LandscapeParts> makeGround() {
    const std::vector<std::uint8_t> image = landscapeHeightImage();
    std::vector<LandscapeParts> ground;
    for (const PatchPlace& p : kPatches) ground.push_back(makeLandscapeParts(50.0f, 61.1f, p.cells, image));
    return ground;
}
Prepared<std::vector<LandscapeParts>> preparedGround;

std::unique_ptr<Landscape> makePatch(LandscapeParts parts, Vec3 at, Shader* shader, const FrameView* frame,
                                     float lifetime) {
    auto patch = std::make_unique<Landscape>(std::move(parts));
    patch->position = at;
    patch->shader = shader;
    patch->frameView = frame;
    patch->lifetime = lifetime;
    return patch;
}
}  // namespace

void prepareGreetingsScene() { preparedGround = Prepared<std::vector<LandscapeParts>>::start(makeGround); }

std::unique_ptr<Scene> buildGreetingsScene(const SceneEntry& entry) {
    // Set-up: projection, the two shaders and their fixed uniforms.
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto scene = std::make_unique<Scene>(entry, width, height);
    const float seconds = scene->duration;
    GreetingsState& state = *scene->keep(std::make_unique<GreetingsState>());
    CameraState& camera = state.camera;
    camera.setProjectionForWindow(width, height);

    state.landscapeShader = std::make_unique<Shader>("s_0_0.dat", "s_0_1.dat");
    state.secondShader = std::make_unique<Shader>("s_1_0.dat", "s_1_1.dat");
    sendCameraAndLight(*state.landscapeShader, camera, kBrightLight);
    state.landscapeShader->setFloat("fadeDistance", kFadeDistance);
    sendCameraAndLight(*state.secondShader, camera, kBrightLight);
    state.secondShader->setFloat("material.shininess", 100.0f);
    Shader* ground = state.landscapeShader.get();

    state.groundView = FrameView{camera.projectionMatrix, camera.viewMatrix, camera.cameraPos, kFadeDistance};
    const FrameView* frame = &state.groundView;

    std::vector<LandscapeParts> parts = preparedGround.valid() ? preparedGround.take() : makeGround();
    // Patches 1 to 3 lie along the flight line, 4 and 5 beside it. They are
    // drawn in this order, far ones first: where two patches meet, their
    // edges can reach a pixel at the same depth, and the first drawn keeps
    // it, so drawing the near ones first would change the seams.
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    auto patch1 = makePatch(std::move(parts[0]), kPatches[0].at, ground, frame, seconds);
    auto patch2 = makePatch(std::move(parts[1]), kPatches[1].at, ground, frame, seconds);
    auto patch3 = makePatch(std::move(parts[2]), kPatches[2].at, ground, frame, seconds);
    state.flight = std::make_unique<GreetingsFlight>(
        std::array<const LandscapeTerrain*, 3>{&patch1->terrain, &patch2->terrain, &patch3->terrain}, seconds);
    GreetingsFlight* flight = state.flight.get();
    objects.push_back(std::move(patch1));
    objects.push_back(std::move(patch2));
    objects.push_back(std::move(patch3));
    objects.push_back(makePatch(std::move(parts[3]), kPatches[3].at, ground, frame, seconds));
    objects.push_back(makePatch(std::move(parts[4]), kPatches[4].at, ground, frame, seconds));

    // The texts: the title in the middle, then the names four at a time.
    auto title = makeCenteredText("WE GREET", 5.0f, ground);
    title->colour = kTextColour;
    title->dissolve = true;
    title->dissolveShare = 0.3f;
    Text* titleText = title.get();
    objects.push_back(std::move(title));

    std::vector<Text*> names;
    for (std::size_t i = 0; i < greetings.size(); ++i) {
        auto name = std::make_unique<Text>(greetings[i]);
        name->position = Vec3(namePlaces[i % 4], 0.0f);
        name->shader = ground;
        name->lifetime = 6.0f;
        name->colour = kTextColour;
        name->dissolve = true;
        name->dissolveShare = 0.4f;
        names.push_back(name.get());
        objects.push_back(std::move(name));
    }

    scene->setObjects(std::move(objects), {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 8.21f, 8.21f, 8.21f, 8.21f, 14.51f,
                                           14.51f, 14.51f, 14.51f});

    // Per frame: the camera follows the ground under the flight line.
    scene->frameHook = [&camera, &groundView = state.groundView, flight, ground] {
        const Mat4 view = flight->step(camera);
        ground->use();
        ground->setMat4("view", view);
        ground->setVec3("viewPos", camera.cameraPos);
        groundView.view = view;
        groundView.eye = camera.cameraPos;
        ground->setVec3("light.position", camera.lightPos);
    };

    // Last of the build: every text samples its own glyphs off screen.
    prepareTextParticles(*titleText, names);
    return scene;
}
