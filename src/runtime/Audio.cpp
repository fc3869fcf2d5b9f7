// The soundtrack over SDL2_mixer: one music stream, played once.
#include "runtime/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {
constexpr int kFrequency = 44100;
constexpr std::uint64_t kBytesPerSecond = 44100 * 4;  // 16-bit stereo
constexpr AudioStream kTheStream = 1;                 // the layer holds one stream

bool sdlReady = false;
bool deviceOpen = false;
Mix_Music* music = nullptr;
}  // namespace

namespace {
// Sound back ends print their own complaints on stderr when there is no
// device; a show without sound is meant to run silently, so they are muted
// while the output is opened.
class MutedStderr {
public:
    MutedStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~MutedStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

void audioInit() {
    if (deviceOpen) return;
    // The show handles Ctrl-C itself; SDL must not swallow it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    sdlReady = true;
    Mix_Init(MIX_INIT_MP3);
    deviceOpen = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 4096) == 0;
}

AudioStream audioStreamCreateFile(const char* path) {
    if (!deviceOpen || music != nullptr) return 0;
    music = Mix_LoadMUS(path);
    return music != nullptr ? kTheStream : 0;
}

void audioChannelPlay(AudioStream stream) {
    if (stream != kTheStream || music == nullptr) return;
    Mix_PlayMusic(music, 0);
}

void audioChannelSeek(AudioStream stream, double seconds) {
    if (stream != kTheStream || music == nullptr || !(seconds > 0.0)) return;
    // For MP3 the position is in seconds from the start of the track.
    Mix_SetMusicPosition(seconds);
}

std::uint64_t audioChannelGetPosition(AudioStream stream) {
    if (stream != kTheStream || music == nullptr) return 0;
    const double seconds = Mix_GetMusicPosition(music);
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::uint64_t>(seconds * static_cast<double>(kBytesPerSecond));
}

void audioFree() {
    if (music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    if (deviceOpen) {
        Mix_CloseAudio();
        deviceOpen = false;
    }
    if (sdlReady) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_Quit();
        sdlReady = false;
    }
}
