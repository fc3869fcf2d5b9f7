// The soundtrack data/Velmorante.mp3, decoded with the program's audio
// library on a dummy output: its length is the show's, it never clips, and it
// fades out with the last scene.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A 60 frames-per-second fixed-step run of the show lasts this long (8343
// frames), from the first frame to the end of the H-tree scene's 7 s fade.
constexpr double kShowSeconds = 139.05;
constexpr double kFadeSeconds = 7.0;
constexpr int kRate = 44100;

class Soundtrack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
        Mix_Chunk* chunk = Mix_LoadWAV("Velmorante.mp3");
        ASSERT_NE(chunk, nullptr) << "Velmorante.mp3: " << Mix_GetError();
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        pcm = new std::vector<std::int16_t>(samples, samples + chunk->alen / 2);
        Mix_FreeChunk(chunk);
    }
    static void TearDownTestSuite() {
        delete pcm;
        pcm = nullptr;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static double seconds() { return pcm->size() / 2.0 / kRate; }
    // RMS of both channels over [from, to) seconds, relative to full scale.
    static double rms(double from, double to) {
        const std::size_t a = static_cast<std::size_t>(from * kRate) * 2;
        const std::size_t b = std::min(pcm->size(), static_cast<std::size_t>(to * kRate) * 2);
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i) sum += double((*pcm)[i]) * (*pcm)[i];
        return b > a ? std::sqrt(sum / double(b - a)) / 32768.0 : 0.0;
    }

    static std::vector<std::int16_t>* pcm;
};
std::vector<std::int16_t>* Soundtrack::pcm = nullptr;

TEST_F(Soundtrack, StreamsAsMp3ForTheShowsLength) {
    Mix_Music* music = Mix_LoadMUS("Velmorante.mp3");
    ASSERT_NE(music, nullptr) << "Velmorante.mp3: " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    EXPECT_NEAR(Mix_MusicDuration(music), kShowSeconds, 1.0);
    Mix_FreeMusic(music);
}

TEST_F(Soundtrack, DecodesToTheShowsLength) { EXPECT_NEAR(seconds(), kShowSeconds, 1.0); }

TEST_F(Soundtrack, PeaksBelowHalfADecibelUnderFullScale) {
    int peak = 0;
    for (std::int16_t s : *pcm) peak = std::max(peak, std::abs(int(s)));
    const double limit = 32768.0 * std::pow(10.0, -0.5 / 20.0);
    EXPECT_LT(peak, limit);
    EXPECT_GT(peak, limit / 4.0) << "the music is far too quiet";
}

// Every scene has music under it, and the end is a fade, not a cut.
TEST_F(Soundtrack, PlaysThroughEverySceneAndFadesOut) {
    const double sceneStarts[] = {0.0, 22.53, 54.55, 70.22, 92.63, 121.85};
    for (double start : sceneStarts) EXPECT_GT(rms(start + 1.0, start + 4.0), 0.02) << "scene at " << start;
    const double end = seconds();
    const double body = rms(end - kFadeSeconds - 3.0, end - kFadeSeconds);
    EXPECT_LT(rms(end - 0.5, end), body / 30.0);
    EXPECT_GT(rms(end - kFadeSeconds, end - kFadeSeconds + 1.0), body / 4.0) << "the fade starts too early";
}

}  // namespace
