// Capturing in segments (scripts/capture-segments): a stretch across scene
// 0's ending and the change to scene 1, captured by one run and in three
// segments (one cut inside the ending, one at the scene change), both
// lossless (VELMORANTE_CAPTURE_LOSSLESS), so that decoded they must agree
// byte for byte; each file's sound against the soundtrack decoded here; the
// GNU parallel recipe on this machine's job slots; file names ffmpeg must not
// read as anything else; bad use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {
const std::string kScript = VELMORANTE_SCRIPTS "/capture-segments";
const std::string kLossless = "VELMORANTE_CAPTURE_LOSSLESS=1";
constexpr double kFps = 60.0;
constexpr int kRate = 44100;  // the soundtrack's samples a second
const std::vector<std::string> kStretch = {"--mode", "3", "--size", "320x240", "--from", "0@20", "--until", "1@2"};
constexpr std::size_t kFrameBytes = 320 * 240 * 3;

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every frame of a video, decoded to BGR, one after the other as stored.
std::string decodedFrames(const std::string& file) {
    return runCommand({"ffmpeg", "-v", "error", "-i", file, "-map", "0:v:0", "-fps_mode", "passthrough", "-f",
                       "rawvideo", "-pix_fmt", "bgr24", "-"})
        .out;
}

// The first frame at which two decodings differ, or -1.
long firstDifferingFrame(const std::string& a, const std::string& b) {
    for (std::size_t at = 0; at < std::min(a.size(), b.size()); at += kFrameBytes) {
        if (a.compare(at, kFrameBytes, b, at, kFrameBytes) != 0) return static_cast<long>(at / kFrameBytes);
    }
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()) / kFrameBytes);
}

std::string probeValue(const std::string& file, const std::string& stream, const std::string& entry,
                       const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv = {"ffprobe", "-v", "error", "-select_streams", stream};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.insert(argv.end(), {"-show_entries", "stream=" + entry, "-of", "csv=p=0", file});
    std::string out = runCommand(argv).out;
    out.erase(std::remove(out.begin(), out.end(), '\n'), out.end());
    return out;
}

long frameCount(const std::string& file) {
    return std::atol(probeValue(file, "v:0", "nb_read_packets", {"-count_packets"}).c_str());
}

// Interleaved 16-bit stereo at 44.1 kHz through a 4 kHz low-pass (see the
// sound case for why).
std::vector<std::int16_t> lowSound(const std::vector<std::string>& input) {
    std::vector<std::string> argv = {"ffmpeg", "-v", "error"};
    argv.insert(argv.end(), input.begin(), input.end());
    argv.insert(argv.end(), {"-af", "lowpass=f=4000", "-f", "s16le", "-ac", "2", "-ar", std::to_string(kRate), "-"});
    const std::string bytes = runCommand(argv).out;
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

struct SoundMatch {
    long lag = 0;          // samples: the file's sample j is the soundtrack's first + lag + j
    long expectedLag = 0;  // from the timestamps: the first frame's sound under the first frame
    double error = 1.0;    // RMS of the difference over RMS of the soundtrack, from the stretch's start
    double endGap = 0.0;   // seconds the sound lasts beyond the last frame
};

// Where a file's sound lies in the soundtrack, searched 50 ms either side of
// where its timestamps put it, and how closely it follows from there.
SoundMatch matchSoundtrack(const std::string& file, double firstShowSeconds, const std::vector<std::int16_t>& track) {
    const std::vector<std::int16_t> sound = lowSound({"-i", file, "-map", "0:a:0"});
    const double audioStart = std::atof(probeValue(file, "a:0", "start_time").c_str());
    const double videoStart = std::atof(probeValue(file, "v:0", "start_time").c_str());
    SoundMatch m;
    m.expectedLag = std::lround((audioStart - videoStart) * kRate);
    const long first = std::lround(firstShowSeconds * kRate);
    const long samples = static_cast<long>(sound.size() / 2), trackSamples = static_cast<long>(track.size() / 2);
    auto inTrack = [&](long lag, long j) { return first + lag + j >= 0 && first + lag + j < trackSamples; };
    double best = -1.0;
    for (long lag = m.expectedLag - kRate / 20; lag <= m.expectedLag + kRate / 20; ++lag) {
        double sum = 0.0;
        const long from = std::max(0L, -lag);  // the stretch's own sound, not the encoder's lead-in
        for (long j = from; j < std::min(samples, from + kRate / 2); j += 4) {
            if (!inTrack(lag, j)) continue;
            const double d = sound[2 * j] - track[2 * (first + lag + j)];
            sum += d * d;
        }
        if (best < 0.0 || sum < best) {
            best = sum;
            m.lag = lag;
        }
    }
    double difference = 0.0, energy = 0.0;
    for (long j = std::max(0L, -m.lag); j < samples; ++j) {
        if (!inTrack(m.lag, j)) continue;
        for (int c = 0; c < 2; ++c) {
            const double s = track[2 * (first + m.lag + j) + c];
            difference += (sound[2 * j + c] - s) * (sound[2 * j + c] - s);
            energy += s * s;
        }
    }
    m.error = energy > 0.0 ? std::sqrt(difference / energy) : 1.0;
    m.endGap = (audioStart + static_cast<double>(samples) / kRate) - (videoStart + frameCount(file) / kFps);
    return m;
}

class CaptureSegments : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = showDir("segments", true);
        // The show from a folder of its own, with links to its data: the
        // segments' build logs go there, apart from other tests'.
        program_ = dir_ + "/velmorante";
        fs::create_symlink(VELMORANTE_EXE, program_);
        one_ = runProgram(joined(kStretch, {"--capture", "one.mkv"}), "", {kLossless, "SDL_AUDIODRIVER=dummy"}, dir_);
        segments_ = runCommand(joined({"env", kLossless, kScript, "--program", program_, "--segments", "3", "--jobs", "2"},
                                      joined(kStretch, {"--keep", dir_ + "/segments", dir_ + "/joined.mkv"})));
        // Each scene's start in the show.
        std::istringstream lines(runCommand({program_, "--timeline"}).out);
        int scene;
        double start, length;
        while (lines >> scene >> start >> length) sceneStart_[scene] = start;
    }

    std::vector<std::string> script(const std::vector<std::string>& args) const {
        return joined({"env", kLossless, kScript, "--program", program_}, args);
    }

    static std::string dir_, program_;
    static ProgramRun one_, segments_;
    static std::map<int, double> sceneStart_;
};
std::string CaptureSegments::dir_, CaptureSegments::program_;
ProgramRun CaptureSegments::one_, CaptureSegments::segments_;
std::map<int, double> CaptureSegments::sceneStart_;

TEST_F(CaptureSegments, PlanCutsInsideTheEndingAndAtTheSceneChange) {
    const ProgramRun plan = runCommand(script(joined({"--segments", "3", "--plan"}, kStretch)));
    ASSERT_EQ(plan.exitStatus, 0) << plan.err;
    // Two pieces of the stretch (scene 0's last 2.51 s, scene 1's first 2 s);
    // the third segment halves the longer.
    EXPECT_EQ(plan.out, "0 0@20 0@21.255\n1 0@21.255 1@0\n2 1@0 1@2\n");
}

TEST_F(CaptureSegments, JoinDecodesToTheOneRunsFramesExactly) {
    ASSERT_EQ(one_.exitStatus, 0) << one_.err;
    ASSERT_EQ(segments_.exitStatus, 0) << segments_.out << segments_.err;
    const std::string whole = decodedFrames(dir_ + "/one.mkv");
    const std::string pieces = decodedFrames(dir_ + "/joined.mkv");
    // 20 s to 24.51 s of show (scene 1 starts at 22.51): frames 1200 to 1470.
    ASSERT_EQ(whole.size(), 271 * kFrameBytes);
    EXPECT_EQ(pieces.size(), whole.size()) << "frames: " << pieces.size() / kFrameBytes;
    EXPECT_EQ(firstDifferingFrame(whole, pieces), -1);
    long sum = 0;
    for (int i = 0; i < 3; ++i) sum += frameCount(dir_ + "/segments/segment-" + std::to_string(i) + ".mkv");
    EXPECT_EQ(sum, 271);
}

// AAC at 192 kbit/s coarsens the highs most (against the soundtrack up to a
// quarter of its level there), so both sides pass a 4 kHz low-pass, under
// which the sound stays within 10 % of the soundtrack at the right place
// while a shift of 5 samples (0.1 ms) already makes it 29 %: 15 % pins the
// place. The timestamps say where the first frame's sound is to the
// millisecond (Matroska's unit), so the place found must lie within 44
// samples of it. AAC codes whole frames of 1024 samples: the sound ends
// under the last frame or at most one such frame later.
TEST_F(CaptureSegments, EachFileSoundsItsStretchOfTheSoundtrack) {
    ASSERT_EQ(segments_.exitStatus, 0) << segments_.out << segments_.err;
    ASSERT_EQ(sceneStart_.count(1), 1u) << "no --timeline";
    const std::vector<std::int16_t> track = lowSound({"-i", dir_ + "/Velmorante.mp3"});
    const struct {
        std::string file;
        double from;  // the stretch's first frame in the show
    } cases[] = {
        {"one.mkv", 20.0},
        {"joined.mkv", 20.0},
        {"segments/segment-1.mkv", 1276 / kFps},  // 21.255 s
        // Scene 1 starts in the frame scene 0's ending finishes in, and
        // draws first in the one after.
        {"segments/segment-2.mkv", (std::ceil(sceneStart_[1] * kFps) + 1) / kFps},
    };
    for (const auto& c : cases) {
        const SoundMatch m = matchSoundtrack(dir_ + "/" + c.file, c.from, track);
        EXPECT_NEAR(m.lag, m.expectedLag, 44) << c.file;
        EXPECT_LT(m.error, 0.15) << c.file;
        EXPECT_GE(m.endGap, -0.001) << c.file;
        EXPECT_LE(m.endGap, 1024.0 / kRate + 0.001) << c.file;
    }
}

// The README's recipe for many machines, with this one's two job slots.
TEST_F(CaptureSegments, GnuParallelRecipeJoinsToTheSameFrames) {
    ASSERT_EQ(segments_.exitStatus, 0) << segments_.out << segments_.err;
    const ProgramRun run = runCommand(joined(
        {"env", "-C", dir_, "parallel", "--will-cite", "--sshlogin", "2/:", "--workdir", ".", "--return", "part-{}.mkv",
         "--cleanup"},
        joined(script(joined({"--segments", "3", "--only", "{}"}, kStretch)), {"part-{}.mkv", ":::", "0", "1", "2"})));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const ProgramRun join = runCommand(script(joined(
        joined({"--segments", "3"}, kStretch),
        {"--join", dir_ + "/parallel.mkv", dir_ + "/part-0.mkv", dir_ + "/part-1.mkv", dir_ + "/part-2.mkv"})));
    ASSERT_EQ(join.exitStatus, 0) << join.err;
    EXPECT_EQ(firstDifferingFrame(decodedFrames(dir_ + "/parallel.mkv"), decodedFrames(dir_ + "/joined.mkv")), -1);
}

// Names with quotes, a backslash, a leading dash or a colon reach ffmpeg as
// files, in its list and on its command line.
TEST_F(CaptureSegments, AnyFileNameJoins) {
    ASSERT_EQ(segments_.exitStatus, 0) << segments_.out << segments_.err;
    const std::string names = dir_ + "/names";
    fs::create_directories(names);
    const std::vector<std::string> odd = {"it's one.mkv", "-two \\ b.mkv", "three:'c'.mkv"};
    std::vector<std::string> args = joined({"--segments", "3"}, kStretch);
    args.insert(args.end(), {"--join", names + "/joined 'x'.mkv"});
    for (std::size_t i = 0; i < odd.size(); ++i) {
        fs::copy_file(dir_ + "/segments/segment-" + std::to_string(i) + ".mkv", names + "/" + odd[i]);
        args.push_back(names + "/" + odd[i]);
    }
    const ProgramRun join = runCommand(script(args));
    ASSERT_EQ(join.exitStatus, 0) << join.err;
    EXPECT_EQ(firstDifferingFrame(decodedFrames(names + "/joined 'x'.mkv"), decodedFrames(dir_ + "/joined.mkv")), -1);
}

TEST_F(CaptureSegments, BadUseIsOneLineAndStatusTwo) {
    const std::string out = dir_ + "/bad.mkv";
    const std::vector<std::vector<std::string>> cases = {
        {"--segments", "0", out},
        {"--until", "0@99", out},                   // scene 0 is shorter
        {"--from", "1@2", "--until", "0@5", out},   // backwards
        {"--from", "9", out},                       // no such scene
        {"--until", "5", out},                      // not a moment
        {"--size", "big", out},
        {dir_ + "/bad.avi"},
        {"--from", "0@20", "--until", "0@20.02", "--segments", "2", out},  // a frame between them
        {"--segments", "2", "--only", "2", out},
        {"--segments", "3", "--join", out, dir_ + "/one.mkv"},
        {"--segments", "2", "--join", out, dir_ + "/no-such.mkv", dir_ + "/nor-this.mkv"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runCommand(script(c));
        std::string line;
        for (const auto& a : c) line += a + " ";
        EXPECT_EQ(run.exitStatus, 2) << line << run.err;
        EXPECT_EQ(run.err.rfind("capture-segments: ", 0), 0u) << line << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << line << run.err;
    }
    EXPECT_FALSE(fs::exists(out));
}
}  // namespace
