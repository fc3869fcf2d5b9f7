// The soundtrack through an HTML audio element, which streams the file from
// beside the page (or the page's own copy, Module.soundtrackUrl, when the
// server cannot answer byte ranges). Every failure (no file, no sound, a
// browser that will not play) leaves the show silent, and the page is told
// (Module.onSoundProblem: "missing" or "refused") so it can say so. A
// fixed-step run is an offline one (Module.offline): no sound at all.
#include "web/Audio.h"

#include <emscripten.h>

#include <cstdint>

#include "host/Host.h"

namespace {
// The soundtrack was started before the first frame (startSoundtrackAhead):
// the show's own start at its first frame finds it there.
bool startedAhead = false;
}  // namespace

EM_JS(void, audioStartJs, (const char* file, double seconds), {
    if (Module.offline) return;
    try {
        const audio = new Audio(Module.soundtrackUrl || UTF8ToString(file));
        audio.preload = "auto";
        if (Module.onSoundCreated) Module.onSoundCreated(audio);
        audio.addEventListener("error", () => {
            if (Module.onSoundProblem) Module.onSoundProblem("missing");
        });
        // The show's clock stands still the moment the music has to wait,
        // and goes on the moment it plays, between frames too.
        for (const kind of ["waiting", "seeking", "playing", "canplay", "seeked"]) {
            audio.addEventListener(kind, () => {
                const changed = Module._velmoranteSoundtrackChanged;
                if (Module.velmoranteAudio === audio && changed) changed();
            });
        }
        // Set before the file's length is known, the position is kept as
        // the place to start from; once it is known, set again to be sure,
        // to the latest place asked for (a seek may have come since).
        audio.currentTime = seconds;
        audio.velmoranteWanted = seconds;
        audio.addEventListener("loadedmetadata", () => {
            const wanted = audio.velmoranteWanted;
            if (Math.abs(audio.currentTime - wanted) > 0.5) audio.currentTime = wanted;
        }, { once: true });
        Module.velmoranteAudio = audio;
        const playing = audio.play();
        if (playing) {
            playing.catch((e) => {
                if (e && e.name === "NotAllowedError" && Module.onSoundProblem) Module.onSoundProblem("refused");
            });
        }
    } catch (e) {
    }
});

// Bytes of 16-bit stereo at 44 100 Hz, as a whole number in a double.
EM_JS(double, audioPositionJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio || !Number.isFinite(audio.currentTime)) return 0;
    return Math.floor(audio.currentTime * 44100 * 4);
});

EM_JS(void, audioStopJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio) return;
    try {
        audio.pause();
    } catch (e) {
    }
    Module.velmoranteAudio = null;
});

EM_JS(void, audioPauseJs, (), {
    const audio = Module.velmoranteAudio;
    if (audio) audio.pause();
});

EM_JS(void, audioResumeJs, (), {
    const audio = Module.velmoranteAudio;
    if (!audio) return;
    const playing = audio.play();
    if (playing) {
        playing.catch((e) => {
            if (e && e.name === "NotAllowedError" && Module.onSoundProblem) Module.onSoundProblem("refused");
        });
    }
});

EM_JS(void, audioSeekJs, (double seconds), {
    const audio = Module.velmoranteAudio;
    if (!audio) return;
    try {
        audio.currentTime = seconds;
        audio.velmoranteWanted = seconds;
    } catch (e) {
    }
});

void startSoundtrackAhead(double seconds) {
    audioStartJs(kSoundtrackFile, seconds);
    startedAhead = true;
}

void hostAudioStart(const char* file, double seconds) {
    if (startedAhead) {
        startedAhead = false;
        return;
    }
    audioStartJs(file, seconds);
}

void hostAudioPause() { audioPauseJs(); }

void hostAudioResume() { audioResumeJs(); }

void hostAudioSeek(double seconds) { audioSeekJs(seconds); }

std::uint64_t hostAudioPosition() { return static_cast<std::uint64_t>(audioPositionJs()); }

void hostAudioStop() {
    startedAhead = false;
    audioStopJs();
}
