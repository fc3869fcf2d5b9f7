// The cellular scene: a cellular backdrop, random Bezier morphs and a bending
// curve; 17.41 s, then a fade to black over 5 s.
#pragma once

#include <memory>

#include "scenes/Scene.h"

std::unique_ptr<Scene> buildCellularScene();
