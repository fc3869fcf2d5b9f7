// The --player's line in the corner: what it says, and how strongly it shows
// as it ages. Pure logic; show/PlayerDisplay draws it.
#pragma once

#include <string>

// "3 Cellular · 5.0 s · 1:02.4 / 2:19.0", with " · paused" at the end while
// paused: the scene's number and name, its own time, the show's time and
// length. Times are in tenths, rounded (59.95 s is "1:00.0"); the dots are
// Latin-1 0xB7, as the glyph file has them, not UTF-8.
std::string playerLine(int scene, const std::string& name, double sceneSeconds, double showSeconds,
                       double lengthSeconds, bool paused);

// The line shows fully for this long after it appears, then fades out.
inline constexpr double kPlayerLineFullSeconds = 1.2;
inline constexpr double kPlayerLineGoneSeconds = 1.5;

// Its opacity `seconds` after it first appeared: 1, then down to 0 at
// kPlayerLineGoneSeconds and after.
float playerLineOpacity(double seconds);
