// velmorante_synth: renders the show's soundtrack as a 44.1 kHz stereo 16-bit
// WAV file. The same bytes come out on every run; `make assets` encodes the
// result to data/Velmorante.mp3.
//
//   velmorante_synth OUTPUT.wav
#include "Dsp.h"
#include "Instruments.h"
#include "Mixer.h"
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace synth;

namespace {

// Where the scenes begin on a 60 frames-per-second fixed-step run of the
// show (`velmorante --fixed-step 60 --stats`: 1352, 1921, 940, 1345, 1753
// and 1032 frames), and where it ends; the last scene closes with a 7 s fade
// to black, which the music follows.
const std::vector<double> kSceneStarts = {0.0, 1352 / 60.0, 3273 / 60.0, 4213 / 60.0, 5558 / 60.0, 7311 / 60.0};
constexpr double kShowEnd = 8343 / 60.0;
constexpr double kFinalFade = 7.0;
// -1 dBFS: below the -0.5 dBFS ceiling even after MP3 encoding adds a little.
constexpr double kPeak = 0.8913;

void putLe(std::ofstream& f, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool writeWav(const std::string& path, const Bus& mix)
{
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mix.frames() * 4);
    f.write("RIFF", 4);
    putLe(f, 36 + dataBytes, 4);
    f.write("WAVEfmt ", 8);
    putLe(f, 16, 4);
    putLe(f, 1, 2);           // PCM
    putLe(f, 2, 2);           // stereo
    putLe(f, 44100, 4);
    putLe(f, 44100 * 4, 4);   // bytes per second
    putLe(f, 4, 2);           // bytes per frame
    putLe(f, 16, 2);
    f.write("data", 4);
    putLe(f, dataBytes, 4);
    for (std::size_t i = 0; i < mix.frames(); ++i)
        for (double s : {mix.left[i], mix.right[i]}) {
            const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
            putLe(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)), 2);
        }
    return static_cast<bool>(f);
}

double dbfs(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -999.0; }

// Peak and RMS per section: a quick look at the balance without listening.
void report(const Bus& mix, const std::vector<Section>& sections)
{
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const auto from = static_cast<std::size_t>(sections[n].start * kRate);
        const auto to = std::min(mix.frames(), static_cast<std::size_t>(sections[n].end * kRate));
        double peak = 0.0, sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
            sum += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
        }
        const double rms = std::sqrt(sum / (2.0 * std::max<std::size_t>(1, to - from)));
        std::printf("section %zu  %7.2f-%7.2f s  %2d beats at %6.2f BPM  peak %6.2f dBFS  rms %6.2f dBFS\n", n,
                    sections[n].start, sections[n].end, sections[n].beats, 60.0 / sections[n].beat, dbfs(peak),
                    dbfs(rms));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmorante_synth OUTPUT.wav\n");
        return 2;
    }
    const auto frames = static_cast<std::size_t>(std::lround(kShowEnd * kRate));
    Bus dry(frames), delaySend(frames), reverbSend(frames);
    Sends sends{dry, delaySend, reverbSend};
    const std::vector<Section> sections = makeSections(kSceneStarts, kShowEnd);
    performScore(sections, sends);

    // Dotted-eighth echoes at the theme's tempo; they feed the room as well.
    Bus echoes(frames);
    applyPingPongDelay(delaySend, echoes, 0.375, 0.38, 0.35);
    for (std::size_t i = 0; i < frames; ++i) {
        dry.add(i, 0.5 * echoes.left[i], 0.5 * echoes.right[i]);
        reverbSend.add(i, 0.3 * echoes.left[i], 0.3 * echoes.right[i]);
    }
    applyReverb(reverbSend, dry, 0.75, 0.35);

    const MasterStats stats = master(dry, kPeak, kFinalFade);
    std::printf("mix peak before master %.3f, gain %.3f\n", stats.peakBeforeGain, stats.gain);
    report(dry, sections);
    if (!writeWav(argv[1], dry)) {
        std::fprintf(stderr, "velmorante_synth: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %zu frames, %.3f s\n", argv[1], frames, frames / kRate);
    return 0;
}
