// One line of the show's scene table: how a scene is built, how long it
// plays and how it ends. The show works from a list of these it is handed;
// the builders make their Scene from their own line.
#pragma once

#include "gpu/Gl.h"

#include <memory>
#include <vector>

#include "scenes/Transitions.h"

class Scene;
struct SceneEntry;

// Builds the scene of `entry` (a GL context must be current).
using SceneBuilder = std::unique_ptr<Scene> (*)(const SceneEntry& entry);
// Starts a builder's work that needs neither GL nor the random generator on
// the worker, for the build that follows.
using ScenePreparer = void (*)();

struct EndingSpec {
    TransitionKind kind;
    double seconds;     // the effect's length
    bool reseed;        // reseeds the random generator from the calendar first
    GLenum readBuffer;  // GL_BACK: the picture just drawn; GL_FRONT: the one last shown
};

struct SceneEntry {
    SceneBuilder build;
    ScenePreparer prepare;  // null: nothing to start early
    double playSeconds;     // the normal phase
    EndingSpec ending;
    const char* name = "";  // what the --player's line calls it
};

// The show's scenes in play order (index 0 plays first and is built last).
using SceneList = std::vector<SceneEntry>;
