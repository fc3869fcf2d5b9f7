// One frame of the scene now playing: its normal phase or its end phase.
#pragma once

#include "scenes/Scene.h"

struct SceneFrame {
    float sceneSeconds;  // the scene's time, read once at the start of the frame
    bool finished;       // the end hook returned false: the next scene starts
};

// Normal phase (time < duration): draw, update, activate. End phase: on its
// first frame draw, update and activate once more, then the end hook with the
// scene's size; every end-phase frame counts in endFrameCount.
SceneFrame playSceneFrame(Scene& scene);
