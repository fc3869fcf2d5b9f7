// URL parameters onto the show's options, through the option rules.
#include "web/Parameters.h"

#include <algorithm>

#include "show/OptionRules.h"

namespace {
// Only the error text uses this list; the test for a known name is written out separately in
// readWebParameters, so a new parameter has to be added in both.
constexpr const char* kKnown = "mode, fixed-step, from, t, until, shot, stats";

// Records the name on its first use and fails on its second. The caller's `seen` list also serves
// the check of t against from.
bool once(const std::string& name, std::vector<std::string>& seen, std::string& error) {
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        error = name + ": given more than once";
        return false;
    }
    seen.push_back(name);
    return true;
}
}  // namespace

// Shot 0 goes to "/shots/0.png".
std::string shotFile(std::size_t i) { return std::string(kShotsFolder) + "/" + std::to_string(i) + ".png"; }

// Stops at the first bad parameter, and those before it have already been applied, so `options`
// may be partly changed when this returns false.
bool readWebParameters(const std::vector<std::string>& parameters, int sceneCount, Options& options,
                       std::string& error) {
    std::vector<std::string> seen;
    for (const std::string& parameter : parameters) {
        const auto equals = parameter.find('=');
        // Without an equals sign substr takes the whole text as the name. Only the first one
        // splits, so "a=b=c" is name "a" with value "b=c".
        const std::string name = parameter.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        const std::string value = hasValue ? parameter.substr(equals + 1) : std::string();
        const bool known = name == "mode" || name == "fixed-step" || name == "from" || name == "t" ||
                           name == "until" || name == "shot" || name == "stats";
        if (!known) {
            error = "'" + name + "' is not a parameter of the show (" + kKnown + ")";
            return false;
        }
        if (name != "shot" && !once(name, seen, error)) return false;
        std::string reason;
        // Only the value is checked here; a good one still goes on to applyOption below.
        if (name == "stats") {
            if (value != "1" && value != "") {
                error = name + ": '" + value + "' is not 1 (or leave it empty)";
                return false;
            }
        } else if (name == "shot") {
            // The file is the page's business, so a colon has no place here.
            const std::string file = shotFile(options.shots.size());
            // The shot rule takes the file after a colon: a first "shot=2@10" is passed on as
            // "2@10:/shots/0.png". The number comes from the shots already in `options`, which
            // keeps the files in the order given.
            if (value.find(':') != std::string::npos || !applyOption(options, sceneCount, name, value + ":" + file, reason)) {
                error = name + ": '" + value +
                        "' is not [SCENE@]SECONDS (SCENE a scene index from 0 to " + std::to_string(sceneCount - 1) +
                        ", SECONDS a non-negative "
                        "decimal number)";
                return false;
            }
            // The shot has been applied already; going on would apply it again without its file.
            continue;
        }
        if (!applyOption(options, sceneCount, name, value, reason)) {
            error = name + ": " + reason;
            return false;
        }
    }
    // Two places to start at: the link is not one this page makes.
    if (std::find(seen.begin(), seen.end(), "t") != seen.end() &&
        std::find(seen.begin(), seen.end(), "from") != seen.end()) {
        error = "t: give t or from, not both";
        return false;
    }
    // Rules between options wait until the loop is done, so the order of parameters in the address
    // does not matter.
    std::string name;
    std::string reason;
    if (!checkOptionsTogether(options, name, reason)) {
        error = name + ": " + reason;
        return false;
    }
    return true;
}
