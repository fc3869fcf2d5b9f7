// The desktop host's soundtrack over SDL2_mixer: one music stream, played
// once. Every failure leaves the show running silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "base/DataFiles.h"
#include "host/Host.h"

namespace {
constexpr int kFrequency = 44100;
constexpr std::uint64_t kBytesPerSecond = 44100 * 4;  // 16-bit stereo

bool sdlReady = false;
bool deviceOpen = false;
Mix_Music* music = nullptr;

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

void openOutput() {
    if (deviceOpen) return;
    // The show handles Ctrl-C itself; SDL must not swallow it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    MutedStderr muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    sdlReady = true;
    Mix_Init(MIX_INIT_MP3);
    deviceOpen = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 4096) == 0;
}
}  // namespace

void hostAudioStart(const char* file, double seconds) {
    openOutput();
    if (!deviceOpen || music != nullptr) return;
    music = Mix_LoadMUS(dataFilePath(file).c_str());
    if (music == nullptr) return;
    Mix_PlayMusic(music, 0);
    // For MP3 the position is in seconds from the start of the track, and
    // it keeps counting from there.
    if (seconds > 0.0) Mix_SetMusicPosition(seconds);
}

std::uint64_t hostAudioPosition() {
    if (music == nullptr) return 0;
    const double seconds = Mix_GetMusicPosition(music);
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::uint64_t>(seconds * static_cast<double>(kBytesPerSecond));
}

void hostAudioPause() {
    if (music != nullptr) Mix_PauseMusic();
}

void hostAudioResume() {
    if (music != nullptr) Mix_ResumeMusic();
}

void hostAudioSeek(double seconds) {
    if (music == nullptr) return;
    // A soundtrack that has played to its end starts again, paused if it was.
    if (Mix_PlayingMusic() == 0) {
        const bool paused = Mix_PausedMusic() != 0;
        Mix_PlayMusic(music, 0);
        if (paused) Mix_PauseMusic();
    }
    Mix_SetMusicPosition(seconds);
}

void hostAudioStop() {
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
