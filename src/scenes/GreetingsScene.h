// The greetings scene: a low flight over a noise landscape with dissolving
// greetings; then a black curtain from the top.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildGreetingsScene(const SceneEntry& entry);
// Starts the ground's noise image and meshes on the worker, for the next build.
void prepareGreetingsScene();
