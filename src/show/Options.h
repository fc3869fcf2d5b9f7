// The show's options for deterministic runs, pictures and captures, from the
// desktop's command line or the page's URL parameters. With none the host
// asks for the display mode and the show plays in real time.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One --shot: write the first frame whose time reaches `seconds` as a PNG.
// scene < 0 counts show time (since the first scene played started: scene 0
// unless --from); otherwise the time since that scene started, its end phase
// included.
struct ShotRequest {
    int scene = -1;
    double seconds = 0.0;
    std::string file;
};

struct Options {
    int mode = 0;               // 1, 2 or 3; 0 = ask on the console
    double fixedStepFps = 0.0;  // > 0: fixed-step clock at this rate
    std::vector<ShotRequest> shots;
    // The orderly exit: once show time reaches `until` seconds, or with
    // untilScene >= 0 before the first frame at `until` seconds of that
    // scene's own time (its ending included).
    std::optional<double> until;
    int untilScene = -1;
    bool stats = false;
    std::string captureFile;  // non-empty: encode every presented frame
    int width = 0;            // --size: a window of width x height, 0 = the mode's
    int height = 0;
    // --from: the first frame played is the whole run's first frame at
    // fromSeconds of scene fromScene's own time, its ending included.
    int fromScene = 0;
    double fromSeconds = 0.0;
    // The page's t=: the first frame played is the whole run's first frame
    // at fromShowSeconds of show time or later; once the run's frames are
    // known it is put as fromScene@fromSeconds.
    std::optional<double> fromShowSeconds;
    bool player = false;  // --player: keys pause, resume and seek
    bool watch = false;   // --watch: the data files read are reloaded when saved (and player is set)
    bool timeline = false;  // --timeline: print the scenes' places and end
};
