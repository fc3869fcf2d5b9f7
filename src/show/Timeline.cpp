// One frame of the scene now playing.
#include "show/Timeline.h"

SceneFrame playSceneFrame(Scene& scene) {
    const float t = elapsedSeconds(scene.startTime);
    if (t < scene.duration) {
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
