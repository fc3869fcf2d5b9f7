// Command-line options for deterministic runs, pictures and captures.
#include "runtime/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>

#include "scenes/SceneTable.h"

namespace {
// Turns the command line into an Options value or an exit status. parseOptions lets CLI11 collect
// the values, several of them as plain text, then passes those to small parsers that return
// nothing (or false) and fill in error on bad input. The first failure is printed on stderr and
// gives status 2. A result without exitStatus means the show may go on.
constexpr int kMaxSide = 16384;

// The suffix must be in lower case, as only text is lowered: "A.PNG" matches ".png". The length
// test keeps the backward walk inside text.
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char s, char t) { return std::tolower(static_cast<unsigned char>(t)) == s; });
}

// A plain decimal number (digits, one optional point, optional exponent):
// no sign, no "inf", no "nan", no trailing garbage.
std::optional<double> parseNonNegative(const std::string& text) {
    // from_chars itself would take a minus sign, "inf" or "nan", so the first character is tested;
    // a lone "." gets through here and fails in from_chars.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // ptr must reach the end, which refuses "5s"; "1e999" fails as out of range.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The text must start with a digit, so "-1" and "" give nothing; so does 2147483648, which
// overflows a 32-bit int.
std::optional<int> parseInt(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<double> parseSeconds(const std::string& text, std::string& error) {
    auto value = parseNonNegative(text);
    if (!value) error = "'" + text + "' is not a number of seconds (a non-negative decimal number)";
    return value;
}

// Zero is refused here, which lets parseOptions read a fixedStepFps of 0 as not given.
std::optional<double> parseFramesPerSecond(const std::string& text, std::string& error) {
    auto value = parseNonNegative(text);
    if (!value || *value <= 0.0 || *value > 10000.0) {
        error = "'" + text + "' is not a frame rate (a number above 0 and at most 10000)";
        return std::nullopt;
    }
    return value;
}

std::optional<ShotRequest> parseShot(const std::string& text, std::string& error) {
    const std::string usage = "'" + text + "' is not [SCENE@]SECONDS:FILE.png";
    // The first colon ends the time, so later colons, and an '@' after it, belong to the file
    // name.
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = usage;
        return std::nullopt;
    }
    ShotRequest shot;
    std::string when = text.substr(0, colon);
    shot.file = text.substr(colon + 1);
    if (const auto at = when.find('@'); at != std::string::npos) {
        const auto scene = parseInt(when.substr(0, at));
        if (!scene || *scene >= kSceneCount) {
            error = usage + ": SCENE must be a scene index from 0 to " + std::to_string(kSceneCount - 1);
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
    // A name of four characters that passes the suffix test is just ".png", with nothing before
    // it.
    if (shot.file.empty() || !endsWithNoCase(shot.file, ".png") || shot.file.size() == 4 ||
        shot.file.back() == '/') {
        error = usage + ": the file name must end in .png";
        return std::nullopt;
    }
    return shot;
}

// width and height are written only on success. The split is at the first x, so "10x20x30" leaves
// "20x30" for the height and fails, as does "x720" with its empty width.
bool parseSize(const std::string& text, int& width, int& height, std::string& error) {
    const auto x = text.find_first_of("xX");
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

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;
    CLI::App app{"Velmorante: a self-running real-time audiovisual show.\n"
                 "Without options it asks for the display mode and plays in real time.",
                 "velmorante"};
    app.set_version_flag("--version", std::string("velmorante ") + VELMORANTE_VERSION);

    // Taken as text so that the parsers above decide what is valid and word the error.
    std::string fps;
    std::string until;
    std::string size;
    std::vector<std::string> shots;
    app.add_option("--mode", o.mode, "Display mode without the menu: 1 full screen, 2 1024x720, 3 640x480")
        ->check(CLI::IsMember({1, 2, 3}))
        ->option_text("1|2|3");
    app.add_option("--fixed-step", fps, "Fixed-step clock: every frame advances show time by 1/FPS s")
        ->option_text("FPS");
    // A vector option would otherwise take several values after one flag; this way each --shot
    // takes exactly one and can be repeated.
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

    // Help and version requests are ParseErrors too in CLI11, so their handlers must stand before
    // the general one; app.exit prints their text and returns the status.
    try {
        app.parse(argc, argv);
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
    auto fail = [&](const std::string& option) {
        std::cerr << "velmorante: " << option << ": " << error << '\n';
        result.exitStatus = 2;
        return result;
    };
    if (app.count("--fixed-step") > 0) {
        const auto value = parseFramesPerSecond(fps, error);
        if (!value) return fail("--fixed-step");
        o.fixedStepFps = *value;
    }
    // count tells an absent option from a given one, so "--until 0" is kept as a real limit of
    // zero.
    if (app.count("--until") > 0) {
        o.until = parseSeconds(until, error);
        if (!o.until) return fail("--until");
    }
    for (const auto& text : shots) {
        auto shot = parseShot(text, error);
        if (!shot) return fail("--shot");
        o.shots.push_back(std::move(*shot));
    }
    if (app.count("--size") > 0 && !parseSize(size, o.width, o.height, error)) return fail("--size");
    if (app.count("--capture") > 0) {
        if (!(endsWithNoCase(o.captureFile, ".mp4") || endsWithNoCase(o.captureFile, ".mkv") ||
              endsWithNoCase(o.captureFile, ".webm"))) {
            error = "'" + o.captureFile + "' must end in .mp4, .mkv or .webm";
            return fail("--capture");
        }
        // Runs after --fixed-step has been read, so a rate given there stays and 60 applies only
        // without one.
        if (o.fixedStepFps == 0.0) o.fixedStepFps = 60.0;
    }
    return result;
}
