// The opening scene: a binary-counting cube, two tumbling textured cubes and
// drifting quads; then a black wipe from the left.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildOpeningScene(const SceneEntry& entry);
// Starts the noise cube's texture on the worker, for the next build.
void prepareOpeningScene();
