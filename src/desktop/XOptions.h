// The X options on the desktop's command line (-display NAME, -geometry
// GEOMETRY, -iconic, -direct, -indirect, -gldebug, -sync): main takes them
// out before the show reads its own words, and the window uses them.
#pragma once

#include <string>
#include <vector>

#include "desktop/XGeometry.h"

struct XOptions {
    std::string programName = "velmorante";  // argv[0], for the window system
    // For glutInit, in command-line order, each followed by its argument
    // where it takes one.
    std::vector<std::string> glutArguments;
    Geometry geometry;  // from -geometry, if given
};

// Separates the X options from the program's own words, which keep their
// order. False, with `error` set, when one of them lacks its argument or the
// geometry is malformed.
bool splitXOptions(const std::vector<std::string>& words, std::vector<std::string>& program, XOptions& x,
                   std::string& error);

// Main's step: argv's X options are kept for the window (keptXOptions) and
// `showWords` gets argv[0] and the show's own words. False after one line on
// stderr (bad use: exit with status 2).
bool takeXOptions(int argc, const char* const* argv, std::vector<std::string>& showWords);

// What takeXOptions kept; the defaults before it runs.
const XOptions& keptXOptions();
