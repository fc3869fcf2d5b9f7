// Command-line options for deterministic runs, pictures and captures. With no
// option the program asks for the display mode and plays in real time.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One --shot: write the first frame whose time reaches `seconds` as a PNG.
// scene < 0 counts show time (since scene 0 started); otherwise the time
// since that scene started, its end phase included.
struct ShotRequest {
    int scene = -1;
    double seconds = 0.0;
    std::string file;
};

struct Options {
    int mode = 0;               // 1, 2 or 3; 0 = ask on the console
    double fixedStepFps = 0.0;  // > 0: fixed-step clock at this rate
    std::vector<ShotRequest> shots;
    std::optional<double> until;  // orderly exit once show time reaches it
    bool stats = false;
    std::string captureFile;  // non-empty: encode every presented frame
    int width = 0;            // --size: a window of width x height, 0 = the mode's
    int height = 0;
};

struct ParsedOptions {
    Options options;
    // Set when the program must stop now: 0 after --help / --version, 2 after
    // bad use (the one-line message has already been printed on stderr).
    std::optional<int> exitStatus;
};

ParsedOptions parseOptions(int argc, const char* const* argv);

// The pieces, checked on their own. Each returns an empty optional and sets
// `error` to a one-line reason on bad input.
std::optional<double> parseSeconds(const std::string& text, std::string& error);
std::optional<double> parseFramesPerSecond(const std::string& text, std::string& error);
std::optional<ShotRequest> parseShot(const std::string& text, std::string& error);
// "WxH" with 1 <= W, H <= 16384.
bool parseSize(const std::string& text, int& width, int& height, std::string& error);
