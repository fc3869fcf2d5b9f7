// The page's URL parameters, checked by the same rules as the desktop's
// command line and turned into its words, so the show starts the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One parameter as the page read it from the address, in order:
// "name=value", or "name" alone.
struct WebParameters {
    std::vector<std::string> arguments;  // command-line words for the show
    std::vector<std::string> shots;      // each shot's [SCENE@]SECONDS, in order
};

// The show's words for `parameters`: mode, fixed-step, from, until, shot
// (repeatable, [SCENE@]SECONDS) and stats (alone or =1). Shot i is written
// to shotFile(i). Empty, with `error` set to one line naming the
// parameter, on bad input. Scene indices run from 0 to sceneCount - 1.
std::optional<WebParameters> parseWebParameters(const std::vector<std::string>& parameters, int sceneCount,
                                                std::string& error);

// Where shot i goes in the program's file system.
std::string shotFile(std::size_t i);
