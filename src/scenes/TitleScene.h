// The title scene: three Archimedean tilings, polygon morphs, particle bursts,
// the title texts and the logo; then a black wipe from the left.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Starts the tilings' vertices on the worker (no GL, no random numbers).
void prepareTitleScene();
// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildTitleScene(const SceneEntry& entry);
