// Where a scene begins in the show, for a run that starts part-way (--from):
// every scene before it plays its time and then its ending.
#pragma once

#include <array>

#include "scenes/SceneTable.h"

// The endings' lengths in play order. The scene modules keep their endings
// to themselves, so the runtime lists them again; with the play times they
// add up to kShowSeconds, which the unit tests check.
inline constexpr std::array<double, kSceneCount> kEndingSeconds = {5.51, 5.01, 5.01, 5.0, 5.0, 7.0};

// Seconds from the start of the show to the start of `scene` (0 .. 5), given
// each scene's play time (its `duration`).
double sceneStartInShow(const std::array<double, kSceneCount>& playSeconds, int scene);
