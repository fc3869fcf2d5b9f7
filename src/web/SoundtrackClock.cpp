// The show's clock set from the audio element's position before each frame,
// and held while the music waits.
#include "web/SoundtrackClock.h"

#include <emscripten.h>

#include <cmath>

#include "base/Clock.h"
#include "show/Player.h"
#include "show/Seek.h"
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
// (none, refused, failed, paused, over).
EM_JS(double, soundtrackSecondsJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio || audio.paused || audio.ended || audio.error) return -1;
    return Number.isFinite(audio.currentTime) ? audio.currentTime : -1;
});

// Music meant to play that cannot go on: it seeks, or has less of the file
// than it needs to move (HAVE_FUTURE_DATA). Refused music is paused, failed
// music has an error: neither holds the picture.
EM_JS(int, soundtrackWaitsJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio || audio.paused || audio.ended || audio.error) return 0;
    return audio.seeking || audio.readyState < 3 ? 1 : 0;
});

double lastFrameEnd = 0.0;
// The clock was paused here because the music waited (not by the player).
bool heldForMusic = false;

bool following(const ShowState& s) {
    return s.frameCount > 0 && !s.paused && !s.capturing && clockSource() == ClockSource::System;
}

// The picture goes to the music's moment; the music, already there, is left
// alone: setting its position again would have it seek and wait, and skip.
void catchUpWithMusic(double music) {
    ShowState& s = show();
    seekToFrame(s, s.grid.frameAtShowSeconds(music));
}

void setClockTo(const ShowState& s, double music) {
    useSystemClockFrom(s.showOrigin + static_cast<TimePoint>(std::llround(music * kTicksPerSecond)));
}

// While the music waits, the clock stands at the music's moment; when it
// plays again, the clock goes on from where the music is. True while held.
bool waitForMusic(const ShowState& s, double music) {
    if (soundtrackWaits()) {
        pauseClock();
        if (music >= 0.0) setClockTo(s, music);  // a paused clock reads the new moment
        heldForMusic = true;
        return true;
    }
    if (heldForMusic) {
        heldForMusic = false;
        resumeClock();
        if (music >= 0.0) setClockTo(s, music);
    }
    return false;
}
}  // namespace

bool soundtrackWaits() { return soundtrackWaitsJs() != 0; }

void soundtrackFrameEnded() { lastFrameEnd = wallSeconds(); }

void followSoundtrack() {
    const ShowState& s = show();
    // The browser held the frames back (a hidden tab): the scenes have not
    // moved on with the clock, so the show seeks to its moment. Only the
    // time between frames counts: a slow frame or seek is no reason.
    const bool heldBack = lastFrameEnd > 0.0 && wallSeconds() - lastFrameEnd > kSeekBeyondSeconds;
    if (!following(s)) return;
    double music = soundtrackSecondsJs();
    if (music >= 0.0 && (heldBack || std::abs(playerTime() - music) > kSeekBeyondSeconds)) {
        // The music plays on while the scenes are played up to its moment
        // (the element's position reads the same until this task ends): the
        // clock goes where the music is by then, or the picture would start
        // that far behind it and seek again.
        const double seekStart = wallSeconds();
        catchUpWithMusic(music);
        music += wallSeconds() - seekStart;
    }
    if (waitForMusic(s, music)) return;
    if (music < 0.0) {
        if (heldBack) playerSeek(playerTime());
        return;
    }
    if (std::abs(playerTime() - music) > kCloseEnoughSeconds) setClockTo(s, music);
}

void startAtSoundtrack() {
    const ShowState& s = show();
    // The build left the clock waiting at the run's first moment; the music
    // started there when it was done and may have played a little since.
    if (s.frameCount > 0 || !s.firstFrameReached || !clockPaused()) return;
    resumeClock();
    const double music = soundtrackSecondsJs();
    if (music >= 0.0 && std::abs(music - s.showOffset) <= kSeekBeyondSeconds) setClockTo(s, music);
}

// The audio element's events: the music has begun or stopped waiting.
extern "C" EMSCRIPTEN_KEEPALIVE void velmoranteSoundtrackChanged() {
    const ShowState& s = show();
    if (following(s)) waitForMusic(s, soundtrackSecondsJs());
}
