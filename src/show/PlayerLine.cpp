// The --player's line: its text and its fade.
#include "show/PlayerLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kDot = " \xB7 ";

// Rounded to tenths once, so a carry reaches the seconds and minutes too.
long long tenths(double seconds) { return std::llround(std::max(0.0, seconds) * 10.0); }

// Splits whole tenths into minutes, seconds and tenth: 62.4 s is 624, so 624 / 600 = 1, 24 / 10 =
// 2 and 4 give "1:02.4". There is no hours field; the minutes simply grow.
std::string clockTime(double seconds) {
    const long long t = tenths(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", t / 600, t % 600 / 10, t % 10);
    return text;
}
}  // namespace

std::string playerLine(int scene, const std::string& name, double sceneSeconds, double showSeconds,
                       double lengthSeconds, bool paused) {
    // The scene's own time stays in plain seconds, so 75.2 s reads "75.2 s" and not "1:15.2".
    const long long s = tenths(sceneSeconds);
    std::string line = std::to_string(scene) + ' ' + name + kDot + std::to_string(s / 10) + '.' +
                       std::to_string(s % 10) + " s" + kDot + clockTime(showSeconds) + " / " +
                       clockTime(lengthSeconds);
    if (paused) line += std::string(kDot) + "paused";
    return line;
}

// Between the two limits the fade is linear: at 1.35 s it is 0.15 / 0.3, about one half.
float playerLineOpacity(double seconds) {
    if (seconds <= kPlayerLineFullSeconds) return 1.0f;
    if (seconds >= kPlayerLineGoneSeconds) return 0.0f;
    return static_cast<float>((kPlayerLineGoneSeconds - seconds) / (kPlayerLineGoneSeconds - kPlayerLineFullSeconds));
}
