// The cellular scene: a cellular backdrop, random Bezier morphs and a bending
// curve; then a fade to black.
#pragma once

#include <memory>

#include "scenes/Scene.h"

// Makes the scene of `entry` (its line of the show's table).
std::unique_ptr<Scene> buildCellularScene(const SceneEntry& entry);
