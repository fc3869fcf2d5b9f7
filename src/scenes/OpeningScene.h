// The opening scene: a binary-counting cube, two tumbling textured cubes and
// drifting quads; 17 s, then a black wipe from the left.
#pragma once

#include <memory>

#include "scenes/Scene.h"

std::unique_ptr<Scene> buildOpeningScene();
// Starts the noise cube's texture on the worker, for the next build.
void prepareOpeningScene();
