// The title scene: three Archimedean tilings, polygon morphs, particle bursts,
// the title texts and the logo; 27 s, then a black wipe from the left.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Starts the tilings' vertices on the worker (no GL, no random numbers).
void prepareTitleScene();
std::unique_ptr<Scene> buildTitleScene();
