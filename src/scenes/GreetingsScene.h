// The greetings scene: a low flight over a noise landscape with dissolving
// greetings; 24.21 s, then a black curtain from the top over 5 s.
#pragma once

#include <memory>

#include "scenes/Scene.h"

std::unique_ptr<Scene> buildGreetingsScene();
// Starts the ground's noise image and meshes on the worker, for the next build.
void prepareGreetingsScene();
