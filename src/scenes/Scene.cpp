// One act of the show: a running time, objects with start times and hooks.
#include "scenes/Scene.h"

#include "gpu/Gl.h"

#include <stdexcept>

#include "host/Host.h"
#include "scenes/Transitions.h"

Scene::Scene(float duration, int width, int height) : duration(duration), width(width), height(height) {}

Scene::Scene(const SceneEntry& entry, int width, int height)
    : Scene(static_cast<float>(entry.playSeconds), width, height) {
    const EndingSpec& e = entry.ending;
    ending = std::make_unique<EndTransition>(e.kind, static_cast<float>(e.seconds), e.readBuffer, e.reseed);
    ending->prepare();
    // The ending captures the window as it is when the ending starts: the
    // viewer may have resized it since the build.
    endHook = [transition = ending.get()](Scene*, int, int) {
        return transition->step(hostWindowWidth(), hostWindowHeight());
    };
}

Scene::~Scene() { releaseObjects(); }

void Scene::releaseObjects() {
    objects.clear();  // objects first, then the extras they may point into
    garbage.clear();
    startTimes.clear();
    active.clear();
    frameHook = nullptr;  // it may point into the extras
}

void Scene::setObjects(std::vector<std::unique_ptr<BaseObject3D>> newObjects, std::vector<float> newStartTimes) {
    if (newObjects.size() != newStartTimes.size()) {
        throw std::invalid_argument("Scene::setObjects: one start time per object is needed");
    }
    objects = std::move(newObjects);
    startTimes = std::move(newStartTimes);
    active.assign(objects.size(), false);
    frameHook = nullptr;
}

void Scene::start() {
    startTime = now();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (startTimes[i] == 0.0f) {
            objects[i]->start();
            active[i] = true;
        }
    }
}

void Scene::draw() {
    glEnable(GL_DEPTH_TEST);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (active[i] && objects[i]->isAlive()) objects[i]->draw();
    }
}

bool Scene::rehearseStep() {
    const std::size_t objectSteps = kRehearsalStepsPerObject * objects.size();
    if (rehearsed >= objectSteps + EndTransition::kRehearsalSteps) return false;
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    if (rehearsed < objectSteps) {
        glEnable(GL_DEPTH_TEST);
        BaseObject3D& object = *objects[rehearsed / kRehearsalStepsPerObject];
        if (rehearsed % kRehearsalStepsPerObject == 0) {
            // The driver builds the draw's program variants before it
            // rasterises anything: a draw clipped to one pixel builds them
            // and little else.
            GLint box[4] = {};
            glGetIntegerv(GL_SCISSOR_BOX, box);
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 1, 1);
            object.draw();
            glScissor(box[0], box[1], box[2], box[3]);
            if (!scissor) glDisable(GL_SCISSOR_TEST);
        } else {
            object.draw();
        }
    } else if (ending) {
        ending->rehearse(static_cast<int>(rehearsed - objectSteps));
    }
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    ++rehearsed;
    return true;
}

void Scene::update() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (active[i]) objects[i]->update();
    }
    if (frameHook) frameHook();
}

void Scene::activate() {
    const float t = elapsedSeconds(startTime);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!active[i] && t > startTimes[i]) {
            active[i] = true;
            objects[i]->start();
        }
    }
}
