// The page's URL parameters, read onto the show's options by the same rules
// as the desktop's command line, so the show starts the same way.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct Options;

// The folder in the program's file system that the shots are written to
// (web/page.js reads them from there).
inline constexpr const char* kShotsFolder = "/shots";

// Where shot i goes: the shots folder's i-th file.
std::string shotFile(std::size_t i);

// Applies `parameters` to `options`. Each is one parameter as the page read
// it from the address, in order: "name=value", or "name" alone. They are
// mode, fixed-step, from, t (show time to start at, not with from), until,
// shot (repeatable, [SCENE@]SECONDS, shot i written to shotFile(i)) and stats
// (alone or =1), then checks them together (a shot of a scene before `from`
// can never be taken). False, with `error`
// set to one line naming the parameter, on bad input.
bool readWebParameters(const std::vector<std::string>& parameters, int sceneCount, Options& options,
                       std::string& error);
