// The program's entry: options, then the host's menu, window and frame loop
// with the show's build steps, frames, keys and orderly exit.
#pragma once

#include "scenes/SceneEntry.h"
#include "show/Options.h"

// Both play `scenes` (in play order; built from the last to the first).
// From the command line's words (argv[0] first).
int runShow(int argc, char** argv, const SceneList& scenes);
// From options a host has filled itself (the page's URL parameters).
int runShowWith(Options options, const SceneList& scenes);
