// One frame of the scene now playing: its normal phase or its end phase.
#pragma once

#include "scenes/Scene.h"

struct SceneFrame {
    float sceneSeconds;  // the scene's time, read once at the start of the frame
    bool finished;       // the end hook returned false: the next scene starts
};

// Normal phase (time < duration): draw, update, activate. End phase: on its
// first frame draw, update and activate once more, then the end hook with the
// scene's size; every end-phase frame counts in endFrameCount. An ending that
// begins by reading the frame shown last waits for one the host kept
// readable (`shownFrameKept`, see shownFrameMayBeRead): without it, the
// scene plays one more normal frame first.
SceneFrame playSceneFrame(Scene& scene, bool shownFrameKept = true);

// Whether the frame `scene` just played at `sceneSeconds` must stay readable
// once shown (hostPresent's keepCopy): its ending reads the frame shown last
// when it begins, and may begin with the next frame, due `frameSeconds` after
// this one (the fixed step, or in real time the last frame's time). Real time
// gets a lead of a second besides, for a next frame that comes late. Every
// other frame is shown without a copy, which costs a window-sized copy a frame
// where the host cannot read its front buffer.
bool shownFrameMayBeRead(const Scene& scene, float sceneSeconds, float frameSeconds);
inline constexpr float kShownFrameLeadSeconds = 1.0f;
