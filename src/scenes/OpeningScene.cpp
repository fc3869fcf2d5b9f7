// The opening scene: a binary-counting cube, two tumbling textured cubes and
// drifting quads; then a black wipe from the left.
#include "scenes/OpeningScene.h"

#include "gpu/Gl.h"

#include "base/Background.h"
#include "base/BuildLog.h"
#include "base/CameraState.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/BinaryCube.h"
#include "objects/SimpleQuad.h"
#include "objects/TexturedCube.h"
#include "scenes/LightingShaderTexts.h"
#include "scenes/SceneUniforms.h"

namespace {
// What the scene's hooks work on; the scene owns it.
struct OpeningState {
    CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 5.5f), Vec3(0.0f, 0.0f, 1.0f));
    // The quads, the binary cube and the textured cubes all draw with it.
    std::unique_ptr<Shader> lightingShader;
};

// The noise cube's texture draws no random numbers, so it can be made early.
Prepared<std::unique_ptr<TextureGenerator>> preparedNoiseTexture;

constexpr int kQuadCount = 47;
const Vec3 kQuadColour = Vec3(122.0f, 134.0f, 182.0f) / 255.0f;

void setLightingUniforms(const Shader& shader, const CameraState& camera) {
    sendCameraAndLight(shader, camera, kSoftLight);
    shader.setFloat("material.shininess", 71.0f);
}

// Three draws: height, depth along x, lap time.
std::unique_ptr<SimpleQuad> makeDriftingQuad(Shader* shader, float lifetime) {
    const float u1 = randomFraction();
    const float u2 = randomFraction();
    const float u3 = randomFraction();
    const Vec3 home(5.0f + u2, 3.0f * u1 - 1.5f, -1.0f);
    auto quad = std::make_unique<SimpleQuad>(home, kQuadColour, 2.0f * u3 + 1.0f, 0.01f);
    quad->shader = shader;
    quad->lifetime = lifetime;
    return quad;
}
}  // namespace

void prepareOpeningScene() {
    preparedNoiseTexture = Prepared<std::unique_ptr<TextureGenerator>>::start(
        [] { return TexturedCube::generatedTexture(TexturedCube::kPerlinNoise); });
}

std::unique_ptr<Scene> buildOpeningScene(const SceneEntry& entry) {
    // --- set-up: camera, shader, objects ---
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    auto state = std::make_unique<OpeningState>();
    state->camera.setProjectionForWindow(width, height);

    BuildLog log("scene_1.txt");
    log.line("Loading shaders.");
    state->lightingShader = std::make_unique<Shader>(kLightingVertexShader, "", kLightingFragmentShader);
    Shader* const lightingShader = state->lightingShader.get();
    setLightingUniforms(*lightingShader, state->camera);
    log.line("Shaders read.");
    log.line("Building scene objects...");

    // Its texture continues the random sequence the previous builders left.
    auto binaryCube = std::make_unique<BinaryCube>(Vec3(0.0f), 0.8f, 1.0625f, 0.5f);
    binaryCube->shader = lightingShader;
    log.line("Loaded binary cube.");

    auto scene = std::make_unique<Scene>(entry, width, height);
    scene->keep(std::move(state));

    srandShow(115);
    auto plasmaCube = std::make_unique<TexturedCube>(0.5f, TexturedCube::kPlasma);
    plasmaCube->position = Vec3(2.0f, -1.5f, 0.0f);
    plasmaCube->shader = lightingShader;
    log.line("Loaded textured cube 1.");

    srandShow(53);
    auto noiseCube = std::make_unique<TexturedCube>(
        0.5f, TexturedCube::kPerlinNoise, preparedNoiseTexture.valid() ? preparedNoiseTexture.take() : nullptr);
    noiseCube->position = Vec3(-2.0f, -1.5f, 0.0f);
    noiseCube->shader = lightingShader;
    log.line("Loaded textured cube 2.");

    std::vector<std::unique_ptr<BaseObject3D>> objects;
    binaryCube->lifetime = 17.05f;
    objects.push_back(std::move(binaryCube));
    for (int i = 0; i < kQuadCount; ++i) objects.push_back(makeDriftingQuad(lightingShader, scene->duration));
    log.line("Arranged simple quads.");

    plasmaCube->lifetime = 13.72f;
    noiseCube->lifetime = 10.42f;
    objects.push_back(std::move(plasmaCube));
    objects.push_back(std::move(noiseCube));

    std::vector<float> startTimes(1 + kQuadCount, 0.0f);
    startTimes.push_back(3.33f);
    startTimes.push_back(6.63f);
    log.line("Initializing scene... ");

    scene->setObjects(std::move(objects), std::move(startTimes));
    // --- per frame: the lighting program stays current ---
    scene->frameHook = [lightingShader] { lightingShader->use(); };
    log.line("Done.");
    return scene;
}
