// URL parameters to command-line words, through the desktop's own checks.
#include "host/web/Parameters.h"

#include <algorithm>

#include "show/Options.h"

namespace {
constexpr const char* kKnown = "mode, fixed-step, from, until, shot, stats";

// Searches the names accepted so far and records this one only if it is new. On a repeat it fills
// error itself, in the same "name: reason" form that fail uses, so the caller just returns empty.
bool once(const std::string& name, std::vector<std::string>& seen, std::string& error) {
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        error = name + ": given more than once";
        return false;
    }
    seen.push_back(name);
    return true;
}
}  // namespace

std::string shotFile(std::size_t i) { return "/shots/" + std::to_string(i) + ".png"; }

std::optional<WebParameters> parseWebParameters(const std::vector<std::string>& parameters, int sceneCount,
                                                std::string& error) {
    WebParameters result;
    std::vector<std::string> seen;
    auto fail = [&](const std::string& name, const std::string& reason) {
        error = name + ": " + reason;
        return std::nullopt;
    };
    for (const std::string& parameter : parameters) {
        // Only the first '=' splits, so "shot=1=2" has the value "1=2". With no '=' at all, find
        // gives npos and substr(0, npos) takes the whole text as the name.
        const auto equals = parameter.find('=');
        const std::string name = parameter.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? parameter.substr(equals + 1) : std::string();
        std::string reason;
        if (name == "stats") {
            if (!once(name, seen, error)) return std::nullopt;
            // "stats", "stats=" and "stats=1" all pass, and each gives the single word --stats
            // with no value after it.
            if (hasValue && value != "1" && value != "") return fail(name, "'" + value + "' is not 1 (or leave it empty)");
            result.arguments.push_back("--stats");
            continue;
        }
        // Unknown names are turned away before the repeat check, which also leaves shot as the one
        // name that can reach the last else below.
        if (name != "mode" && name != "fixed-step" && name != "from" && name != "until" && name != "shot") {
            error = "'" + name + "' is not a parameter of the show (" + kKnown + ")";
            return std::nullopt;
        }
        if (name != "shot" && !once(name, seen, error)) return std::nullopt;
        if (name == "mode") {
            if (value != "1" && value != "2" && value != "3") return fail(name, "'" + value + "' is not 1, 2 or 3");
        } else if (name == "fixed-step") {
            // The parse helpers serve only as checks here: their results are dropped and the
            // original text is passed on as the word after "--fixed-step". A missing value arrives
            // as an empty string.
            if (!parseFramesPerSecond(value, reason)) return fail(name, reason);
        } else if (name == "from") {
            if (!parseSceneIndex(value, reason, sceneCount)) return fail(name, reason);
        } else if (name == "until") {
            if (!parseSeconds(value, reason)) return fail(name, reason);
        } else {
            // The file part is the page's business, so a colon has no place here.
            const std::string file = shotFile(result.shots.size());
            if (value.find(':') != std::string::npos || !parseShot(value + ":" + file, reason, sceneCount)) {
                return fail(name, "'" + value +
                                      "' is not [SCENE@]SECONDS (SCENE a scene index from 0 to 5, SECONDS a "
                                      "non-negative decimal number)");
            }
            result.shots.push_back(value);
            result.arguments.push_back("--shot");
            result.arguments.push_back(value + ":" + file);
            continue;
        }
        result.arguments.push_back("--" + name);
        result.arguments.push_back(value);
    }
    return result;
}
