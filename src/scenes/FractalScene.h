// The fractal and credits scene: a Burning Ship backdrop and four credit
// pictures; 10.65 s, then a black wipe from the right.
#pragma once

#include <memory>

#include "scenes/Scene.h"

std::unique_ptr<Scene> buildFractalScene();
// Starts the Burning Ship's pixels on the worker, for the next build.
void prepareFractalScene();
