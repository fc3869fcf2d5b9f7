// The opening scene: a binary-counting cube, two tumbling textured cubes and
// drifting quads; 17 s, then a black wipe from the left.
#include "scenes/OpeningScene.h"

#include <GL/glew.h>
// glew before any other GL header
#include <GL/freeglut.h>

#include <fstream>

#include "gpu/Shader.h"
#include "objects/BinaryCube.h"
#include "objects/SimpleQuad.h"
#include "objects/TexturedCube.h"
#include "runtime/CameraState.h"
#include "runtime/Random.h"
#include "scenes/LightingShaderTexts.h"
#include "scenes/Transitions.h"

namespace {
CameraState camera = CameraState::startingAt(Vec3(0.0f, 0.0f, 5.5f), Vec3(0.0f, 0.0f, 1.0f));

// Every later scene draws its quads and binary cube with this program as
// currentShader, so it lives for the whole run.
std::unique_ptr<Shader> lightingShader;

EndTransition ending{TransitionKind::WipeFromLeft, 5.51f, GL_BACK, true};

constexpr int kQuadCount = 47;
const Vec3 kQuadColour = Vec3(122.0f, 134.0f, 182.0f) / 255.0f;

// Each progress line reaches the file at once.
void logLine(std::ofstream& log, const char* line) {
    log << line << std::endl;
}

void setLightingUniforms(const Shader& shader) {
    shader.setMat4("projection", camera.projectionMatrix);
    shader.setMat4("view", camera.viewMatrix);
    shader.setVec3("light.position", camera.lightPos);
    shader.setVec3("viewPos", camera.cameraPos);
    shader.setVec3("light.ambient", Vec3(0.6f, 0.6f, 0.6f));
    shader.setVec3("light.diffuse", Vec3(0.7f, 0.7f, 0.7f));
    shader.setVec3("light.specular", Vec3(0.5f, 0.5f, 0.5f));
    shader.setFloat("material.shininess", 71.0f);
}

// Three draws: height, depth along x, lap time.
std::unique_ptr<SimpleQuad> makeDriftingQuad() {
    const float u1 = randomFraction();
    const float u2 = randomFraction();
    const float u3 = randomFraction();
    const Vec3 home(5.0f + u2, 3.0f * u1 - 1.5f, -1.0f);
    auto quad = std::make_unique<SimpleQuad>(home, kQuadColour, 2.0f * u3 + 1.0f, 0.01f);
    quad->lifetime = 17.0f;
    return quad;
}
}  // namespace

std::unique_ptr<Scene> buildOpeningScene() {
    // --- set-up: camera, shader, objects ---
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    camera.setProjectionForWindow(width, height);

    std::ofstream log("scene_1.txt", std::ios::trunc);
    logLine(log, "Loading shaders.");
    lightingShader = std::make_unique<Shader>(kLightingVertexShader, "", kLightingFragmentShader);
    currentShader = lightingShader.get();
    lightingShader->use();
    setLightingUniforms(*lightingShader);
    logLine(log, "Shaders read.");
    logLine(log, "Building scene objects...");

    // Its texture continues the random sequence the previous builders left.
    auto binaryCube = std::make_unique<BinaryCube>(Vec3(0.0f), 0.8f, 1.0625f, 0.5f);
    logLine(log, "Loaded binary cube.");

    auto scene = std::make_unique<Scene>(17.0f, width, height);

    srandShow(115);
    auto plasmaCube = std::make_unique<TexturedCube>(0.5f, TexturedCube::kPlasma);
    plasmaCube->position = Vec3(2.0f, -1.5f, 0.0f);
    plasmaCube->shader = lightingShader.get();
    logLine(log, "Loaded textured cube 1.");

    srandShow(53);
    auto noiseCube = std::make_unique<TexturedCube>(0.5f, TexturedCube::kPerlinNoise);
    noiseCube->position = Vec3(-2.0f, -1.5f, 0.0f);
    noiseCube->shader = lightingShader.get();
    logLine(log, "Loaded textured cube 2.");

    std::vector<std::unique_ptr<BaseObject3D>> objects;
    binaryCube->lifetime = 17.05f;
    objects.push_back(std::move(binaryCube));
    for (int i = 0; i < kQuadCount; ++i) objects.push_back(makeDriftingQuad());
    logLine(log, "Arranged simple quads.");

    plasmaCube->lifetime = 13.72f;
    noiseCube->lifetime = 10.42f;
    objects.push_back(std::move(plasmaCube));
    objects.push_back(std::move(noiseCube));

    std::vector<float> startTimes(1 + kQuadCount, 0.0f);
    startTimes.push_back(3.33f);
    startTimes.push_back(6.63f);
    logLine(log, "Initializing scene... ");

    scene->setObjects(std::move(objects), std::move(startTimes));
    // --- per frame: the lighting program stays current for the quads and cube ---
    scene->frameHook = [] { lightingShader->use(); };
    // --- ending: freeze the last picture and wipe it black from the left ---
    ending = EndTransition{TransitionKind::WipeFromLeft, 5.51f, GL_BACK, true};
    scene->endHook = [](Scene*, int w, int h) { return ending.step(w, h); };
    logLine(log, "Done.");
    return scene;
}
