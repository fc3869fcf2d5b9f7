// The fractal and credits scene: a Burning Ship backdrop and four credit
// pictures; then a black wipe from the right.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildFractalScene(const SceneEntry& entry);
// Starts the Burning Ship's pixels on the worker, for the next build.
void prepareFractalScene();
