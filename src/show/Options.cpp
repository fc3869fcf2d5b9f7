// Command-line options for deterministic runs, pictures and captures.
#include "show/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {
// Upper bound for window sides in parseSize and parseGeometry, and for the offsets of a geometry.
// The error messages print it, so they follow a change here.
constexpr int kMaxSide = 16384;

// Walks both strings from their ends and lowers only the characters of text, so suffix must be
// given in lower case: "A.PNG" matches ".png", but nothing matches ".PNG". The length test has to
// come first, since std::equal would otherwise read past the start of a shorter text.
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char s, char t) { return std::tolower(static_cast<unsigned char>(t)) == s; });
}

// A plain decimal number (digits, one optional point, optional exponent):
// no sign, no "inf", no "nan", no trailing garbage.
std::optional<double> parseNonNegative(const std::string& text) {
    // Looking at the first character keeps out what strtod would accept by itself: leading spaces,
    // a sign, "inf" and "nan".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    // strtod, not from_chars: the browser build's C++ library has no
    // floating-point from_chars. Only decimal digits, point and exponent are
    // let through, so strtod's hexadecimal forms never apply.
    if (text.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    // strtod sets errno only when it fails, so an ERANGE left by an earlier call would make a good
    // number look out of range.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text: "1.2.3" stops after "1.2" and "5-3" after
    // "5", so both are refused. A lone "." converts nothing and fails the same way, while "1e999"
    // fails by its range.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A whole decimal number from 0 up to the largest int. The digit test is needed because from_chars
// would take a leading minus; callers rely on it and check only the upper bound. Empty text, "12a"
// and a number too big for int give nullopt.
std::optional<int> parseInt(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

// Zero is accepted. The error text is written only on failure, so callers read it only after an
// empty result.
std::optional<double> parseSeconds(const std::string& text, std::string& error) {
    auto value = parseNonNegative(text);
    if (!value) error = "'" + text + "' is not a number of seconds (a non-negative decimal number)";
    return value;
}

std::optional<double> parseFramesPerSecond(const std::string& text, std::string& error) {
    auto value = parseNonNegative(text);
    // Zero has to be refused here although parseNonNegative allows it: the rate divides a second
    // into frames, and parseOptions reads a fixedStepFps of 0.0 as no rate given.
    if (!value || *value <= 0.0 || *value > 10000.0) {
        error = "'" + text + "' is not a frame rate (a number above 0 and at most 10000)";
        return std::nullopt;
    }
    return value;
}

std::optional<ShotRequest> parseShot(const std::string& text, std::string& error, int sceneCount) {
    const std::string usage = "'" + text + "' is not [SCENE@]SECONDS:FILE.png";
    // Only the first colon separates, so the file name may hold further ones.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = usage;
        return std::nullopt;
    }
    ShotRequest shot;
    std::string when = text.substr(0, colon);
    shot.file = text.substr(colon + 1);
    // "@" is searched for only in front of the colon, so one in the file name does not count as a
    // scene mark.
    if (const auto at = when.find('@'); at != std::string::npos) {
        const auto scene = parseInt(when.substr(0, at));
        // An empty scene, as in "@5:a.png", fails in parseInt. No test for negative values is
        // needed, as parseInt never returns one.
        if (!scene || *scene >= sceneCount) {
            error = usage + ": SCENE must be a scene index from 0 to " + std::to_string(sceneCount - 1);
            return std::nullopt;
        }
        shot.scene = *scene;
        when = when.substr(at + 1);
    }
    const auto seconds = parseNonNegative(when);
    if (!seconds) {
        error = usage + ": SECONDS must be a non-negative decimal number";
        return std::nullopt;
    }
    shot.seconds = *seconds;
    // A name of exactly four characters that passes the suffix test is ".png" alone, with no name
    // before it.
    if (shot.file.empty() || !endsWithNoCase(shot.file, ".png") || shot.file.size() == 4 ||
        shot.file.back() == '/') {
        error = usage + ": the file name must end in .png";
        return std::nullopt;
    }
    return shot;
}

// Writes width and height together and only on success, so a failed call leaves the caller's
// values as they were.
bool parseSize(const std::string& text, int& width, int& height, std::string& error) {
    const auto x = text.find_first_of("xX");
    // Without an "x" both halves stay empty, and the position npos never gets into substr. A
    // second "x" lands in the height's text and fails there: "1x2x3" asks parseInt for "2x3".
    const std::optional<int> w = x == std::string::npos ? std::nullopt : parseInt(text.substr(0, x));
    const std::optional<int> h = x == std::string::npos ? std::nullopt : parseInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
        error = "'" + text + "' is not a size WxH with W and H from 1 to " + std::to_string(kMaxSide);
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

// Reads left to right with the cursor `at`: an optional "=", an optional size, then an optional
// pair of offsets. For "640x480+10-0" the size is 640 by 480, x is 10 from the left and y is 0
// from the bottom.
std::optional<Geometry> parseGeometry(const std::string& text, std::string& error) {
    Geometry g;
    std::size_t at = text.rfind('=', 0) == 0 ? 1 : 0;
    // Moves the cursor past a run of digits and returns their value. An empty run gives nullopt,
    // so "640x" fails for want of a height.
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        return parseInt(text.substr(from, at - from));
    };
    bool good = true;
    // A text that starts with a sign skips the size, so a position alone such as "+10-20" is
    // accepted.
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        const auto w = digits();
        const bool x = at < text.size() && (text[at] == 'x' || text[at] == 'X');
        if (x) ++at;
        const auto h = x ? digits() : std::nullopt;
        good = w && h && *w >= 1 && *h >= 1 && *w <= kMaxSide && *h <= kMaxSide;
        if (good) g = {true, *w, *h, false};
    }
    // Whatever follows the size must be two signed offsets. With "640x480+10" the second round
    // finds no sign and the whole text is refused.
    if (good && at < text.size()) {
        for (int offset = 0; offset < 2 && good; ++offset) {
            good = at < text.size() && (text[at] == '+' || text[at] == '-');
            if (!good) break;
            // The sign is kept as a side, not applied to the number: "-0" means flush with the far
            // edge and differs from "+0", which a negated zero could not express.
            const bool fromFar = text[at++] == '-';
            const auto value = digits();
            good = value && *value <= kMaxSide;
            if (!good) break;
            (offset == 0 ? g.x : g.y) = *value;
            (offset == 0 ? g.xFromRight : g.yFromBottom) = fromFar;
        }
        g.position = good;
    }
    // Catches leftover characters after a complete geometry, and also "" and "=", which pass every
    // step above but set neither size nor position.
    if (!good || at != text.size() || !(g.size || g.position)) {
        error = "'" + text + "' is not an X geometry [WxH][{+-}X{+-}Y] (W and H from 1, all at most " +
                std::to_string(kMaxSide) + ")";
        return std::nullopt;
    }
    return g;
}

// A far offset is the gap between the window's far edge and the screen's: 640 wide on a 1920 wide
// screen with "-10" gives x = 1920 - 640 - 10 = 1270. The result is negative when window and gap
// together exceed the screen.
void geometryCorner(const Geometry& g, int width, int height, int screenWidth, int screenHeight, int& x, int& y) {
    x = g.xFromRight ? screenWidth - width - g.x : g.x;
    y = g.yFromBottom ? screenHeight - height - g.y : g.y;
}

std::optional<int> parseSceneIndex(const std::string& text, std::string& error, int sceneCount) {
    auto scene = parseInt(text);
    if (!scene || *scene >= sceneCount) {
        error = "'" + text + "' is not a scene index from 0 to " + std::to_string(sceneCount - 1);
        return std::nullopt;
    }
    return scene;
}

// Sorts the words into two lists, keeping their order in each. GLUT words never reach the CLI11
// parser, and unknown words go to program, where that parser judges them. The lists are appended
// to, and after a failure they hold what was sorted so far.
bool splitGlutArguments(const std::vector<std::string>& words, std::vector<std::string>& program,
                        std::vector<std::string>& glut, Geometry& geometry, std::string& error) {
    static const char* const kFlags[] = {"-iconic", "-direct", "-indirect", "-gldebug", "-sync"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (std::find(std::begin(kFlags), std::end(kFlags), word) != std::end(kFlags)) {
            glut.push_back(word);
            continue;
        }
        if (word != "-display" && word != "-geometry") {
            program.push_back(word);
            continue;
        }
        // An option word in place of the argument means the argument is missing.
        const bool missing = i + 1 == words.size() || words[i + 1].rfind("--", 0) == 0 ||
                             std::find(std::begin(kFlags), std::end(kFlags), words[i + 1]) != std::end(kFlags) ||
                             words[i + 1] == "-display" || words[i + 1] == "-geometry";
        // A single dash does not count as a missing argument, because "-0-0" is a valid geometry.
        if (missing) {
            error = word + " needs an argument (" + (word == "-display" ? "an X display name" : "WxH+X+Y") + ")";
            return false;
        }
        // Stepping i here consumes the argument, so the loop does not sort it again as a word of
        // its own.
        const std::string& argument = words[++i];
        if (word == "-geometry") {
            const auto parsed = parseGeometry(argument, error);
            if (!parsed) {
                error = "-geometry: " + error;
                return false;
            }
            // The geometry is both kept parsed and handed on as words below. When the option is
            // repeated, the last one stays in `geometry`.
            geometry = *parsed;
        }
        glut.push_back(word);
        glut.push_back(argument);
    }
    return true;
}

// Works in three stages: GLUT words are split off, CLI11 parses the rest, and then the options
// taken as text go through the parsers above. Bad input at any stage prints one message to stderr
// and returns early with exitStatus 2, leaving the options only partly filled.
ParsedOptions parseOptions(int argc, const char* const* argv, int sceneCount) {
    ParsedOptions result;
    Options& o = result.options;
    if (argc > 0 && argv[0] != nullptr) o.programName = argv[0];
    std::vector<std::string> programWords;
    {
        std::string error;
        // With argc at 0 the min makes the range empty instead of starting past its end.
        const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
        if (!splitGlutArguments(words, programWords, o.glutArguments, o.geometry, error)) {
            std::cerr << "velmorante: " << error << '\n';
            result.exitStatus = 2;
            return result;
        }
    }
    CLI::App app{"Velmorante: a self-running real-time audiovisual show.\n"
                 "Without options it asks for the display mode and plays in real time.",
                 "velmorante"};
    app.set_version_flag("--version", std::string("velmorante ") + VELMORANTE_VERSION);

    // CLI11 keeps references to these strings and fills them during parse, so they must live as
    // long as app is used.
    std::string fps;
    std::string until;
    std::string size;
    std::vector<std::string> shots;
    // The check admits only 1 to 3, so a mode of 0 can only mean that the option was not given.
    app.add_option("--mode", o.mode, "Display mode without the menu: 1 full screen, 2 1024x720, 3 640x480")
        ->check(CLI::IsMember({1, 2, 3}))
        ->option_text("1|2|3");
    app.add_option("--fixed-step", fps, "Fixed-step clock: every frame advances show time by 1/FPS s")
        ->option_text("FPS");
    // A vector option would otherwise go on taking the words after it. This way each --shot takes
    // one argument, and repeating the option adds more shots.
    app.add_option("--shot", shots, "Write the frame reaching SECONDS (show time, or SCENE's own time) as PNG")
        ->option_text("[SCENE@]SECONDS:FILE.png")
        ->allow_extra_args(false);
    app.add_option("--until", until, "End the show in order once show time reaches SECONDS")
        ->option_text("SECONDS");
    app.add_flag("--stats", o.stats, "At exit, print frame-time statistics per scene");
    app.add_option("--capture", o.captureFile,
                   "Encode the show (fixed step, 60 FPS by default) with its soundtrack into FILE "
                   "(.mp4, .mkv or .webm) through ffmpeg")
        ->option_text("FILE");
    app.add_option("--size", size, "A window of this size in place of the mode's")->option_text("WxH");
    std::string from;
    app.add_option("--from", from,
                   "Start the show at scene SCENE (0-5) and its place in the soundtrack; every scene is "
                   "still built as in a whole run. Show time (--shot, --until) counts from the first frame "
                   "played. Random details may differ from a whole run, where the earlier endings reseed "
                   "the generator from the calendar")
        ->option_text("SCENE");
    app.footer(
        "X options for GLUT, passed on to it: -display NAME, -geometry WxH+X+Y (the window's size and "
        "place, unless full screen; --size overrides the size), -iconic, -direct, -indirect, -gldebug, "
        "-sync.");

    // Holds pointers into the strings of programWords, which must not change before parse has
    // returned. The first entry is the program's name, which CLI11 does not parse as an option.
    std::vector<const char*> programArgv = {argc > 0 ? argv[0] : "velmorante"};
    for (const auto& word : programWords) programArgv.push_back(word.c_str());
    // CLI11 reports help and version by exceptions that derive from ParseError, so their handlers
    // must stand before the general one, or --help would end as an error. For these two app.exit
    // prints the text and returns the status.
    try {
        app.parse(static_cast<int>(programArgv.size()), programArgv.data());
    } catch (const CLI::CallForHelp& e) {
        result.exitStatus = app.exit(e);
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.exitStatus = app.exit(e);
        return result;
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::cerr << "velmorante: " << message << " (see --help)\n";
        result.exitStatus = 2;
        return result;
    }

    std::string error;
    // Reads `error` by reference, so it prints what the parser called just before has written
    // there. It returns a copy of result with the status set, for the caller to return directly.
    auto fail = [&](const std::string& option) {
        std::cerr << "velmorante: " << option << ": " << error << '\n';
        result.exitStatus = 2;
        return result;
    };
    // Asks whether the option was given, not whether its text is empty, so an empty argument is
    // still parsed and refused.
    if (app.count("--fixed-step") > 0) {
        const auto value = parseFramesPerSecond(fps, error);
        if (!value) return fail("--fixed-step");
        o.fixedStepFps = *value;
    }
    if (app.count("--until") > 0) {
        o.until = parseSeconds(until, error);
        if (!o.until) return fail("--until");
    }
    // Shots keep their command-line order, and the first bad one ends the parsing.
    for (const auto& text : shots) {
        auto shot = parseShot(text, error, sceneCount);
        if (!shot) return fail("--shot");
        o.shots.push_back(std::move(*shot));
    }
    // parseSize runs only when --size was given; otherwise width and height keep 0, which stands
    // for the mode's own size.
    if (app.count("--size") > 0 && !parseSize(size, o.width, o.height, error)) return fail("--size");
    if (app.count("--from") > 0) {
        const auto scene = parseSceneIndex(from, error, sceneCount);
        if (!scene) return fail("--from");
        o.fromScene = *scene;
    }
    if (app.count("--capture") > 0) {
        if (!(endsWithNoCase(o.captureFile, ".mp4") || endsWithNoCase(o.captureFile, ".mkv") ||
              endsWithNoCase(o.captureFile, ".webm"))) {
            error = "'" + o.captureFile + "' must end in .mp4, .mkv or .webm";
            return fail("--capture");
        }
        // Must come after --fixed-step has been read: a rate given there, say 30, is kept, and
        // only a missing one becomes 60.
        if (o.fixedStepFps == 0.0) o.fixedStepFps = 60.0;
    }
    return result;
}
