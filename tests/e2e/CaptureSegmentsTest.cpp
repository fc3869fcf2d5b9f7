// Capturing in segments (scripts/capture-segments): a stretch across scene
// 0's ending and the change to scene 1, captured by one run and in three
// segments (one cut inside the ending, one at the scene change), both
// lossless (VELMORANTE_CAPTURE_LOSSLESS), so that decoded they must agree
// byte for byte; each file's sound against the soundtrack decoded here; the
// GNU parallel recipe on this machine's job slots; file names ffmpeg must not
// read as anything else; bad use. At other rates than 60, where the frame
// grid's rounding of each scene's play and ending apart shows, the plan's
// frames and a capture's sound against the program's grid. A stop signal,
// the terminal's hang-up included, ends every segment's run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <map>
#include <sstream>
#include <thread>

#include "ProgramRunner.h"
#include "scenes/SceneTable.h"
#include "show/FrameGrid.h"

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
SoundMatch matchSoundtrack(const std::string& file, double firstShowSeconds, const std::vector<std::int16_t>& track,
                           double fps = kFps) {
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
    m.endGap = (audioStart + static_cast<double>(samples) / kRate) - (videoStart + frameCount(file) / fps);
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
    // Each with the whole run's frame it starts with; scene 1 starts in the
    // frame scene 0's ending finishes in (1351) and draws first in the next.
    EXPECT_EQ(plan.out, "0 0@20 0@21.255 1200\n1 0@21.255 1@0 1276\n2 1@0 1@2 1352\n");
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

// A frame rate as the script takes it, to the last bit.
std::string rateText(double fps) {
    std::ostringstream text;
    text << std::setprecision(17) << fps;
    return text.str();
}

// The rates where rounding each scene's play and ending to frames apart
// (the program's grid) and their sum (a copy of it) part from scene 3 on,
// or from scene 1 on at 30000/1001.
const double kOtherRates[] = {24.0, 25.0, 30.0, 50.0, 30000.0 / 1001.0};

// Every segment starts on the program's own frame for its moment: the
// scene starts 3 to 5 and the cuts between them, at each rate.
TEST_F(CaptureSegments, PlanFramesAreTheProgramsAtEveryRate) {
    for (const double fps : kOtherRates) {
        const FrameGrid grid(showScenes(), fps);
        const std::string rate = rateText(fps);
        // The program says where each scene's first frame lies.
        std::istringstream timeline(runCommand({program_, "--timeline", "--fixed-step", rate}).out);
        for (int scene = 0; scene < grid.sceneCount(); ++scene) {
            int index = -1;
            double start = 0.0, length = 0.0;
            std::int64_t first = -1;
            timeline >> index >> start >> length >> first;
            EXPECT_EQ(index, scene) << "at " << rate;
            EXPECT_EQ(first, grid.scene(scene).firstDrawn) << "scene " << scene << " at " << rate;
        }
        for (int from = 3; from <= 5; ++from) {
            const ProgramRun plan =
                runCommand(script({"--plan", "--segments", "4", "--fixed-step", rate, "--from", std::to_string(from)}));
            ASSERT_EQ(plan.exitStatus, 0) << plan.err;
            std::istringstream lines(plan.out);
            std::string at, until;
            int index = 0, segments = 0;
            std::int64_t frame = -1;
            while (lines >> index >> at >> until >> frame) {
                const int scene = std::stoi(at.substr(0, at.find('@')));
                const double seconds = at.find('@') == std::string::npos ? 0.0 : std::stod(at.substr(at.find('@') + 1));
                EXPECT_EQ(frame, grid.frameAt(scene, seconds)) << at << " at " << rate;
                if (index == 0) {
                    EXPECT_EQ(frame, grid.scene(from).firstDrawn) << at << " at " << rate;
                }
                ++segments;
            }
            EXPECT_EQ(segments, 4) << plan.out;
        }
    }
}

// At 30 FPS scene 4's first frame is one frame later than its start in
// seconds rounded up (a copy of the grid's arithmetic put the sound 33 ms
// early): the joined file sounds from the program's frame. AAC keeps this
// passage less closely than the one above (about 16 % off at the right
// place), so the bound on the error is looser; the place is pinned as there.
TEST_F(CaptureSegments, SoundStartsUnderTheProgramsFrameAtThirty) {
    constexpr double fps = 30.0;
    const FrameGrid grid(showScenes(), fps);
    const std::string file = dir_ + "/at-thirty.mkv";
    const ProgramRun run =
        runCommand(script({"--mode", "3", "--size", "320x240", "--fixed-step", "30", "--from", "4", "--until", "4@1",
                           "--segments", "1", "--jobs", "1", file}));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::vector<std::int16_t> track = lowSound({"-i", dir_ + "/Velmorante.mp3"});
    const double first = static_cast<double>(grid.scene(4).firstDrawn) / fps;
    const SoundMatch m = matchSoundtrack(file, first, track, fps);
    EXPECT_NEAR(m.lag, m.expectedLag, 44);
    EXPECT_LT(m.error, 0.2);
}

// The ids of the processes whose command line mentions `text`.
std::vector<pid_t> processesMentioning(const std::string& text) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string command = readWholeFile(entry.path().string() + "/cmdline");
        std::replace(command.begin(), command.end(), '\0', ' ');
        if (command.find(text) != std::string::npos) found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

// Ctrl-C, SIGTERM and the hang-up of a closed terminal or a dropped ssh
// session each end the script with 128 + the signal's number once every
// segment's run has ended, and the hidden work folder beside the output goes.
TEST_F(CaptureSegments, AStopSignalOrAHangUpEndsEverySegment) {
    const struct {
        int signal;
        const char* name;
    } cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        const std::string dir = scratchDir(std::string("segments_") + c.name);
        const pid_t pid = spawnCommand(
            {kScript, "--program", program_, "--mode", "3", "--size", "320x240", "--segments", "2", "--jobs", "2",
             dir + "/stopped.mkv"},
            dir, dir + "/out.txt", dir + "/err.txt");
        ASSERT_GT(pid, 0);
        // Both runs are building or playing once their logs say so (up to
        // about ten minutes on a busy machine; against a hang, not a timing).
        auto started = [&] {
            int going = 0;
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (entry.path().filename().string().rfind(".velmorante-segments-", 0) != 0) continue;
                for (const char* log : {"/segment-0.log", "/segment-1.log"}) {
                    going += readWholeFile(entry.path().string() + log).find("Please wait.") != std::string::npos;
                }
            }
            return going == 2;
        };
        bool ready = false;
        for (int i = 0; i < 60000 && !ready; ++i) {
            ready = started();
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, c.signal);
        int status = 0;
        const bool ended = waitForExit(pid, 120, status);
        // A run left behind would go on capturing; it must not outlive the check.
        std::vector<pid_t> left;
        for (int i = 0; i < 3000; ++i) {
            left = processesMentioning(dir + "/.velmorante-segments-");
            if (left.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (const pid_t run : left) {
            // Each run is a session of its own: its virtual screen goes with it.
            const pid_t group = getpgid(run);
            if (group > 0 && group != getpgid(0)) killpg(group, SIGKILL);
        }
        ASSERT_TRUE(ready) << c.name << ": the runs did not start: " << readWholeFile(dir + "/err.txt");
        ASSERT_TRUE(ended) << c.name;
        ASSERT_TRUE(WIFEXITED(status)) << c.name << ": ended by the signal itself, its runs left going";
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << c.name;
        EXPECT_TRUE(left.empty()) << c.name << ": " << left.size() << " processes of its runs left going";
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().rfind(".velmorante-", 0), std::string::npos)
                << c.name << ": " << entry.path() << " left behind";
        }
        EXPECT_FALSE(fs::exists(dir + "/stopped.mkv")) << c.name;
    }
}
}  // namespace
