// The show's clock set from the audio element's position before each frame.
#include "web/SoundtrackClock.h"

#include <emscripten.h>

#include <cmath>

#include "base/Clock.h"
#include "show/Player.h"
#include "show/ShowState.h"

namespace {
// Under this the clocks are left alone: the element's position moves in
// small steps of its own, and resetting the clock to each would shake the
// picture.
constexpr double kCloseEnoughSeconds = 0.012;
// Past this the picture is far behind or ahead of the music (a long stall),
// or the browser has drawn no frame for as long (a hidden tab): the show
// seeks to the moment rather than running the frames in between.
constexpr double kSeekBeyondSeconds = 1.0;

// The music's position in seconds, or -1 when no music is meant to play
// (none, refused, failed, paused, over) or the element is seeking. Music that
// is meant to play but waits for its data counts: the picture waits with it.
EM_JS(double, soundtrackSecondsJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio || audio.paused || audio.ended || audio.seeking || audio.error) return -1;
    return Number.isFinite(audio.currentTime) ? audio.currentTime : -1;
});
double lastFrameEnd = 0.0;
}  // namespace

void soundtrackFrameEnded() { lastFrameEnd = wallSeconds(); }

void followSoundtrack() {
    ShowState& s = show();
    // The browser held the frames back (a hidden tab): the scenes have not
    // moved on with the clock, so the show seeks to its moment. Only the
    // time between frames counts: a slow frame or seek is no reason.
    const bool heldBack = lastFrameEnd > 0.0 && wallSeconds() - lastFrameEnd > kSeekBeyondSeconds;
    if (s.frameCount == 0 || s.paused || s.capturing || clockSource() != ClockSource::System) return;
    const double music = soundtrackSecondsJs();
    if (music < 0.0) {
        if (heldBack) playerSeek(playerTime());
        return;
    }
    const double drift = playerTime() - music;
    if (heldBack || std::abs(drift) > kSeekBeyondSeconds) {
        playerSeek(music);
    } else if (std::abs(drift) > kCloseEnoughSeconds) {
        useSystemClockFrom(s.showOrigin + static_cast<TimePoint>(std::llround(music * kTicksPerSecond)));
    }
}
