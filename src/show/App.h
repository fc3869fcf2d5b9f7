// The program's entry: options, then the host's menu, window and frame loop
// with the show's build steps, frames, keys and orderly exit.
#pragma once

#include "scenes/SceneEntry.h"

// Plays `scenes` (in play order; built from the last to the first).
int runShow(int argc, char** argv, const SceneList& scenes);
