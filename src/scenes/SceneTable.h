// The six scene builders in play order (index 0 plays first, is built last).
#pragma once

#include <array>

#include "scenes/Scene.h"

inline constexpr int kSceneCount = 6;
extern const std::array<SceneBuilder, kSceneCount> sceneBuilders;

// Starts, on a second core, the builders' work that needs neither GL nor the
// random generator; the next builds take it from there. Call once before
// building the scenes; building without it works the same, only slower.
void prepareScenes();

// The show's length in seconds: every scene's normal phase and ending
// (17 + 5.51, 27 + 5.01, 10.65 + 5.01, 17.41 + 5, 24.21 + 5, 10.21 + 7).
// Only progress figures use it; the scenes themselves decide when they end.
inline constexpr double kShowSeconds = 139.01;
