// Pause, resume and seek over the frame grid.
#include "show/Player.h"

#include <algorithm>

#include "base/Clock.h"
#include "base/LoadFailure.h"
#include "host/Host.h"
#include "show/Seek.h"
#include "show/ShowState.h"

namespace {
constexpr double kSeekStepSeconds = 5.0;

bool started(const ShowState& s) { return s.frameCount > 0; }

void seekShowTo(ShowState& s, std::int64_t frame) {
    // The rebuild and replay are no frame's time.
    if (s.stats) s.stats->frameInterrupted(s.wallClock());
    // Every seek of the hosts (keys, the page's controls) comes through
    // here, outside the frame loop's own guard.
    try {
        seekToFrame(s, frame);
    } catch (const LoadFailure& failure) {
        endAfterLoadFailure(failure);
    }
    if (!s.capturing) hostAudioSeek(s.grid.showSeconds(frame));
    // The moment's frame shows at once, paused or not.
    if (s.paused) s.drawWhilePaused = true;
}

// What a player key does; false for any other key.
bool movePlayer(ShowState& s, int key) {
    switch (key) {
    case ' ':
        if (s.paused) {
            playerResume();
        } else {
            playerPause();
        }
        return true;
    case kHostKeyLeft:
        playerSeek(playerTime() - kSeekStepSeconds);
        return true;
    case kHostKeyRight:
        playerSeek(playerTime() + kSeekStepSeconds);
        return true;
    case kHostKeyHome:
        playerSeek(0.0);
        return true;
    case kHostKeyPageUp:
        playerSeekScene(s.sceneIndex - 1);
        return true;
    case kHostKeyPageDown:
        if (s.sceneIndex + 1 < s.grid.sceneCount()) playerSeekScene(s.sceneIndex + 1);
        return true;
    default:
        return false;
    }
}
}  // namespace

void playerPause() {
    ShowState& s = show();
    if (!started(s) || s.paused) return;
    s.paused = true;
    if (s.stats) s.stats->frameInterrupted(s.wallClock());
    pauseClock();
    hostAudioPause();
}

void playerResume() {
    ShowState& s = show();
    if (!started(s) || !s.paused) return;
    s.paused = false;
    resumeClock();
    hostAudioResume();
}

bool playerPaused() { return show().paused; }

void playerSeek(double showSeconds) {
    ShowState& s = show();
    if (!started(s)) return;
    seekShowTo(s, s.grid.frameAtShowSeconds(std::max(0.0, showSeconds)));
}

void playerSeekScene(int index) {
    ShowState& s = show();
    if (!started(s)) return;
    const int scene = std::clamp(index, 0, s.grid.sceneCount() - 1);
    seekShowTo(s, *s.grid.frameAt(scene, 0.0));
}

void playerSeekFrame(std::int64_t frame) {
    ShowState& s = show();
    if (!started(s)) return;
    seekShowTo(s, std::clamp<std::int64_t>(frame, 0, s.grid.lastFrame()));
}

double playerTime() {
    const ShowState& s = show();
    if (!started(s)) return 0.0;
    return static_cast<double>(secondsBetween(s.showOrigin, now()));
}

double playerLength() {
    const ShowState& s = show();
    return static_cast<double>(s.grid.showSeconds(s.grid.lastFrame()));
}

bool playerKey(int key) {
    ShowState& s = show();
    if (!movePlayer(s, key)) return false;
    // Where the show now stands, in the corner for a moment.
    if (s.display && started(s)) s.display->show();
    return true;
}
