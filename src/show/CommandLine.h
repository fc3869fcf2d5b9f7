// The desktop's command line: usage, help and version through CLI11, each
// option's value through the option rules.
#pragma once

#include <optional>

#include "show/Options.h"

struct ParsedOptions {
    Options options;
    // Set when the program must stop now: 0 after --help / --version, 2 after
    // bad use (the one-line message has already been printed on stderr).
    std::optional<int> exitStatus;
};

// The command line's words (argv[0] first, the host's own options already
// taken out) checked by show/OptionRules.
// Scene indices (--from, --shot SCENE@) run from 0 to sceneCount - 1.
ParsedOptions parseOptions(int argc, const char* const* argv, int sceneCount);
