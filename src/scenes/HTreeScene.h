// The H-tree scene: a slate-blue H-tree turning by 60 degrees; 10.21 s, then
// a fade to black over 7 s, after which the show ends.
#pragma once

#include <memory>

#include "scenes/Scene.h"

std::unique_ptr<Scene> buildHTreeScene();
