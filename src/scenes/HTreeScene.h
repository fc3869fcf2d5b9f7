// The H-tree scene: a slate-blue H-tree turning by 60 degrees; then
// a fade to black, after which the show ends.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildHTreeScene(const SceneEntry& entry);
