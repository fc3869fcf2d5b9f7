// The program's entry: options, then the host's menu, window and frame loop
// with the show's build steps, frames, keys and orderly exit.
#pragma once

int runShow(int argc, char** argv);
