// One rule per option: its value's check and what it sets.
#include "show/OptionRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "base/FileSuffix.h"
#include "host/Host.h"

namespace {
// A plain decimal number (digits, one optional point, optional exponent):
// no sign, no "inf", no "nan", no trailing garbage.
std::optional<double> parseNonNegative(const std::string& text) {
    // The first character must be a digit or a point because strtod itself would skip leading
    // spaces and accept a sign, "inf" or "nan". A sign further on is let through for exponents
    // such as "1e-3".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return std::nullopt;
    // strtod, not from_chars: the browser build's C++ library has no
    // floating-point from_chars. Only decimal digits, point and exponent are
    // let through, so strtod's hexadecimal forms never apply.
    if (text.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    // strtod reports a range error only through errno and does not clear it on success, so an old
    // value must be wiped first.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses whatever strtod left unread: "1-2" stops at the minus, and a lone "."
    // is not read at all. "1e999" overflows and fails with ERANGE.
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole text or nothing: "2x" leaves a rest and "99999999999" does not fit an int, so both fail.
// from_chars would accept a minus, so the digit check is what keeps results from being negative;
// callers such as applyFrom test only the upper bound.
std::optional<int> parseInt(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// SCENE@SECONDS (a scene index and a non-negative decimal number) into its
// parts; false with `error` set to the reason after `usage`.
bool parseMoment(const std::string& text, int sceneCount, const std::string& usage, int& scene, double& seconds,
                 std::string& error) {
    // Callers have already found an '@' in the text. The split is at the first one, so "1@2@3"
    // leaves "2@3" as the seconds, which parseNonNegative refuses.
    const auto at = text.find('@');
    const auto index = parseInt(text.substr(0, at));
    if (!index || *index >= sceneCount) {
        error = usage + ": SCENE must be a scene index from 0 to " + std::to_string(sceneCount - 1);
        return false;
    }
    const auto value = parseNonNegative(text.substr(at + 1));
    if (!value) {
        error = usage + ": SECONDS must be a non-negative decimal number";
        return false;
    }
    scene = *index;
    seconds = *value;
    return true;
}

bool applyMode(Options& o, int, const std::string& text, std::string& error) {
    if (text != "1" && text != "2" && text != "3") {
        error = "'" + text + "' is not 1, 2 or 3";
        return false;
    }
    o.mode = text[0] - '0';
    return true;
}

// Zero is refused because parseOptions reads a fixedStepFps of 0.0 as no step given, and the frame
// loop divides by the rate.
bool applyFramesPerSecond(Options& o, int, const std::string& text, std::string& error) {
    const auto value = parseNonNegative(text);
    if (!value || *value <= 0.0 || *value > 10000.0) {
        error = "'" + text + "' is not a frame rate (a number above 0 and at most 10000)";
        return false;
    }
    o.fixedStepFps = *value;
    return true;
}

// untilScene tells the two forms apart: -1 for show time, otherwise the scene whose own time is
// meant. Both fields are written each time, so "30" after "2@5" leaves nothing of the scene
// behind.
bool applyUntil(Options& o, int sceneCount, const std::string& text, std::string& error) {
    if (text.find('@') != std::string::npos) {
        int scene = 0;
        double seconds = 0.0;
        if (!parseMoment(text, sceneCount, "'" + text + "' is not SECONDS or SCENE@SECONDS", scene, seconds, error)) {
            return false;
        }
        o.untilScene = scene;
        o.until = seconds;
        return true;
    }
    const auto value = parseNonNegative(text);
    if (!value) {
        error = "'" + text + "' is not a number of seconds (a non-negative decimal number)";
        return false;
    }
    o.untilScene = -1;
    o.until = value;
    return true;
}

bool applyShot(Options& o, int sceneCount, const std::string& text, std::string& error) {
    const std::string usage = "'" + text + "' is not [SCENE@]SECONDS:FILE.png";
    const auto colon = text.find(':');
    if (colon == std::string::npos) {
        error = usage;
        return false;
    }
    // Filled locally and added only after the file name has passed too, so a refused shot leaves
    // the list as it was.
    ShotRequest shot;
    const std::string when = text.substr(0, colon);
    shot.file = text.substr(colon + 1);
    if (when.find('@') != std::string::npos) {
        if (!parseMoment(when, sceneCount, usage, shot.scene, shot.seconds, error)) return false;
    } else {
        const auto seconds = parseNonNegative(when);
        if (!seconds) {
            error = usage + ": SECONDS must be a non-negative decimal number";
            return false;
        }
        shot.seconds = *seconds;
    }
    // A size of 4 is the bare ending ".png" with no name before it.
    if (!endsWithNoCase(shot.file, ".png") || shot.file.size() == 4 || shot.file.back() == '/') {
        error = usage + ": the file name must end in .png";
        return false;
    }
    o.shots.push_back(std::move(shot));
    return true;
}

bool applyStats(Options& o, int, const std::string&, std::string&) {
    o.stats = true;
    return true;
}

// The ending is compared without regard to case, and the file name is stored as it was given.
bool applyCapture(Options& o, int, const std::string& file, std::string& error) {
    const auto ends = [&](const char* ending) { return endsWithNoCase(file, ending); };
    if (std::none_of(kCaptureExtensions.begin(), kCaptureExtensions.end(), ends)) {
        error = "'" + file + "' must end in " + captureEndingsText();
        return false;
    }
    o.captureFile = file;
    return true;
}

// Splits at the first x of either case: "1024X720" gives 1024 and 720. Text without an x, a
// missing side, a sign or a zero leaves a side empty or below 1 and is refused; neither field is
// set unless both sides are good.
bool applySize(Options& o, int, const std::string& text, std::string& error) {
    const auto x = text.find_first_of("xX");
    const std::optional<int> w = x == std::string::npos ? std::nullopt : parseInt(text.substr(0, x));
    const std::optional<int> h = x == std::string::npos ? std::nullopt : parseInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
        error = "'" + text + "' is not a size WxH with W and H from 1 to " + std::to_string(kMaxWindowSide);
        return false;
    }
    o.width = *w;
    o.height = *h;
    return true;
}

bool applyFrom(Options& o, int sceneCount, const std::string& text, std::string& error) {
    if (text.find('@') != std::string::npos) {
        // parseMoment sets nothing unless the whole moment is good.
        return parseMoment(text, sceneCount, "'" + text + "' is not SCENE or SCENE@SECONDS", o.fromScene, o.fromSeconds,
                           error);
    }
    const auto scene = parseInt(text);
    if (!scene || *scene >= sceneCount) {
        error = "'" + text + "' is not a scene index from 0 to " + std::to_string(sceneCount - 1);
        return false;
    }
    o.fromScene = *scene;
    // Reset explicitly, so a plain "2" after an earlier "2@30" starts the scene at its beginning.
    o.fromSeconds = 0.0;
    return true;
}

bool applyShowTime(Options& o, int, const std::string& text, std::string& error) {
    const auto value = parseNonNegative(text);
    if (!value) {
        error = "'" + text + "' is not a number of seconds (a non-negative decimal number)";
        return false;
    }
    // The optional is stored whole, so a start at 0 s still counts as given.
    o.fromShowSeconds = value;
    return true;
}

bool applyPlayer(Options& o, int, const std::string&, std::string&) {
    o.player = true;
    return true;
}

// Watching needs the player's keys, so it turns them on itself; checkOptionsTogether relies on
// this and tests only player.
bool applyWatch(Options& o, int, const std::string&, std::string&) {
    o.watch = true;
    o.player = true;
    return true;
}

// One signature for all rules lets the table hold them as plain function pointers; a rule leaves
// the parameters it does not need unnamed.
struct Rule {
    const char* name;
    // The options, the show's scene count (scene indices run below it), the value, the error.
    bool (*apply)(Options&, int, const std::string&, std::string&);
};

// The names are what applyOption matches, exactly and with case. A new option needs its row here
// as well as a reader that passes its name on.
constexpr Rule kRules[] = {
    {"mode", applyMode},
    {"fixed-step", applyFramesPerSecond},
    {"until", applyUntil},
    {"shot", applyShot},
    {"stats", applyStats},
    {"capture", applyCapture},
    {"size", applySize},
    {"from", applyFrom},
    {"t", applyShowTime},
    {"player", applyPlayer},
    {"watch", applyWatch},
};
}  // namespace

// Finds the rule by name and hands back its result. Options stay unchanged on failure because each
// rule writes only after its value has passed, which new rules must keep to.
bool applyOption(Options& options, int sceneCount, const std::string& name, const std::string& value,
                 std::string& error) {
    for (const Rule& rule : kRules) {
        if (name == rule.name) return rule.apply(options, sceneCount, value, error);
    }
    error = "'" + name + "' is not an option of the show";
    return false;
}

// Reports one conflict at a time: capture against player first, then the shots in the order given,
// then the end of the run.
bool checkOptionsTogether(const Options& options, std::string& name, std::string& error) {
    // A capture's sound is the soundtrack from its first frame on, laid
    // under the frames as they come: a seek would move the picture alone.
    if (options.player && !options.captureFile.empty()) {
        // watch sets player as well, so naming player here could blame an option the user never
        // typed.
        name = options.watch ? "watch" : "player";
        error = "cannot go with --capture: a seek would move the picture away from the file's sound";
        return false;
    }
    const auto beforeFrom = [&](int scene, double seconds) {
        return scene < options.fromScene || (scene == options.fromScene && seconds < options.fromSeconds);
    };
    const auto fromText = [&] {
        std::ostringstream text;
        text << "scene " << options.fromScene;
        if (options.fromSeconds > 0.0) text << " at " << options.fromSeconds << " s";
        return text.str();
    };
    for (const ShotRequest& shot : options.shots) {
        // A negative scene marks a shot in show time. That counts from the first frame played, so
        // it cannot fall before the start.
        if (shot.scene < 0 || !beforeFrom(shot.scene, shot.seconds)) continue;
        std::ostringstream reason;
        reason << "scene " << shot.scene << " at " << shot.seconds << " s can never be taken: the show starts at "
               << fromText();
        name = "shot";
        error = reason.str();
        return false;
    }
    // Only the SCENE@SECONDS form is compared; plain seconds are show time and count from the
    // start of the run.
    if (options.until && options.untilScene >= 0 && beforeFrom(options.untilScene, *options.until)) {
        std::ostringstream reason;
        reason << options.untilScene << '@' << *options.until << " is before the start, " << fromText();
        name = "until";
        error = reason.str();
        return false;
    }
    return true;
}

std::string captureEndingsText() {
    std::string text;
    for (std::size_t i = 0; i < kCaptureExtensions.size(); ++i) {
        // The separator goes before each ending but the first, and the last one gets " or ": three
        // endings read "a, b or c", two read "a or b".
        if (i > 0) text += i + 1 == kCaptureExtensions.size() ? " or " : ", ";
        text += kCaptureExtensions[i];
    }
    return text;
}
