// Command-line options for deterministic runs, pictures and captures. With no
// option the program asks for the display mode and plays in real time.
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

// What a -geometry [=][WxH][{+-}X{+-}Y] asks for.
struct Geometry {
    bool size = false;  // both W and H given
    int width = 0;
    int height = 0;
    bool position = false;  // both offsets given
    int x = 0;              // offsets from the left and top edges, or
    int y = 0;              // with xFromRight / yFromBottom from the other two
    bool xFromRight = false;
    bool yFromBottom = false;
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
    int fromScene = 0;  // --from: the scene played first (0 .. 5)
    std::string programName = "velmorante";  // argv[0], for the window system
    // The X options for glutInit, in command-line order, each followed by its
    // argument where it takes one.
    std::vector<std::string> glutArguments;
    Geometry geometry;  // from -geometry, if given
};

struct ParsedOptions {
    Options options;
    // Set when the program must stop now: 0 after --help / --version, 2 after
    // bad use (the one-line message has already been printed on stderr).
    std::optional<int> exitStatus;
};

// Scene indices (--from, --shot SCENE@) run from 0 to sceneCount - 1.
ParsedOptions parseOptions(int argc, const char* const* argv, int sceneCount);

// Separates the X options that GLUT understands (-display NAME, -geometry
// GEOMETRY, -iconic, -direct, -indirect, -gldebug, -sync) from the program's
// own words, which keep their order. False, with `error` set, when one of
// them lacks its argument or the geometry is malformed.
bool splitGlutArguments(const std::vector<std::string>& words, std::vector<std::string>& program,
                        std::vector<std::string>& glut, Geometry& geometry, std::string& error);

// The pieces, checked on their own. Each returns an empty optional and sets
// `error` to a one-line reason on bad input.
std::optional<double> parseSeconds(const std::string& text, std::string& error);
std::optional<double> parseFramesPerSecond(const std::string& text, std::string& error);
std::optional<ShotRequest> parseShot(const std::string& text, std::string& error, int sceneCount);
// "WxH" with 1 <= W, H <= 16384.
bool parseSize(const std::string& text, int& width, int& height, std::string& error);
// "[=][WxH][{+-}X{+-}Y]", at least one part, W and H as for parseSize.
std::optional<Geometry> parseGeometry(const std::string& text, std::string& error);
// The top-left corner of a width x height window placed by `g` on a screen
// of screenWidth x screenHeight: "-" offsets count from the right and bottom
// edges to the window's own.
void geometryCorner(const Geometry& g, int width, int height, int screenWidth, int screenHeight, int& x, int& y);
// A scene index from 0 to sceneCount - 1.
std::optional<int> parseSceneIndex(const std::string& text, std::string& error, int sceneCount);
