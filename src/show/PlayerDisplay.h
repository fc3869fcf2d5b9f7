// The --player's line in the lower left corner: shown by a key, drawn over
// each presented frame (after shots and capture took theirs) until it has
// faded, timed by the wall clock, which runs on while the show is paused.
#pragma once

#include <string>

#include "gpu/TextOverlay.h"

// How far in from the window's lower left the line's picture starts.
inline constexpr int kPlayerLineMargin = 6;

// Where the frame last drawn lies, which the line tells.
struct PlayerMoment {
    int scene = 0;
    double sceneSeconds = 0.0;
    double showSeconds = 0.0;
};

class PlayerDisplay {
public:
    // The line shows from its next draw on, fully again if it was fading.
    void show();
    // Whether the line still wants frames: shown, fading, or gone with the
    // clean frame after it not drawn yet.
    bool active() const { return active_; }
    // Draws `line` over the frame in a window of width x height as it looks
    // at wall-clock second `now`; the first draw after show() starts its
    // time. Once it has faded, draws nothing and stops being active.
    void draw(const std::string& line, double now, int width, int height);

    PlayerMoment moment;

private:
    bool active_ = false;
    bool waiting_ = false;  // shown, not drawn yet
    double shownAt_ = 0.0;
    std::string text_;  // what the overlay's image says
    TextOverlay overlay_;
};

// The host's overlay call in --player: the line as the show stands, over the
// frame about to be presented.
void drawPlayerOverlay();
