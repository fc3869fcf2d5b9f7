// The six scene builders in play order (index 0 plays first, is built last).
#pragma once

#include <array>

#include "runtime/Scene.h"

inline constexpr int kSceneCount = 6;
extern const std::array<SceneBuilder, kSceneCount> sceneBuilders;
