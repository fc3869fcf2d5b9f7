// One frame of the scene now playing.
#include "show/Timeline.h"

#include <algorithm>

#include "scenes/Transitions.h"

SceneFrame playSceneFrame(Scene& scene, bool shownFrameKept) {
    const float t = elapsedSeconds(scene.startTime);
    const bool waitsForShownFrame = !shownFrameKept && scene.ending && scene.ending->readsShownFrame();
    if (t < scene.duration || waitsForShownFrame) {
        scene.draw();
        scene.update();
        scene.activate();
        return {t, false};
    }
    // The end hook of the first end-phase frame sees the scene drawn once more.
    if (scene.endFrameCount == 0) {
        scene.draw();
        scene.update();
        scene.activate();
        // That was the objects' last frame: the ending shows a picture of
        // it from now on. Their memory goes before the ending takes its own
        // (the driver keeps what the frame's queued drawing still reads).
        scene.releaseObjects();
    }
    const bool running = scene.endHook(&scene, scene.width, scene.height);
    ++scene.endFrameCount;
    return {t, !running};
}

bool shownFrameMayBeRead(const Scene& scene, float sceneSeconds, float frameSeconds) {
    if (!scene.ending || !scene.ending->readsShownFrame()) return false;
    return scene.duration - sceneSeconds <= std::max(kShownFrameLeadSeconds, 2.0f * frameSeconds);
}
