// The program's entry: options, then the host's menu, window and frame loop
// with the show's build steps, frames, keys and orderly exit.
#pragma once

#include "show/Options.h"

// From the command line's words (argv[0] first).
int runShow(int argc, char** argv);
// From options a host has filled itself (the page's URL parameters).
int runShowWith(Options options);
