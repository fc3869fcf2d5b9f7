// Capturing the show to a video: stream layout checked with ffprobe, a frame
// compared with a --shot of the same run, and the faults: no ffmpeg, an
// unwritable file, ffmpeg failing half-way, Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {
// SDL's dummy driver lets a run play without a sound device. The soundtrack still has to reach the
// capture: the first test looks for an audio stream under this setting.
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

// A field ffprobe does not report keeps its zero or empty default, as width and height do for an
// audio stream.
struct Stream {
    std::string type;
    int width = 0, height = 0;
    // Kept as ffprobe's fraction text, such as "60/1", so it compares exactly, without rounding.
    std::string rate;
    long frames = 0;
};

// A file ffprobe cannot read gives no stream lines and so an empty list; find then returns null,
// which the tests assert against.
std::vector<Stream> probe(const std::string& file) {
    // -count_frames makes ffprobe decode the file and count, rather than rely on what the
    // container claims. noprint_wrappers drops the section marks, leaving bare key=value lines.
    const ProgramRun run = runCommand({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                                       "stream=codec_type,width,height,r_frame_rate,nb_read_frames", "-of",
                                       "default=noprint_wrappers=1", file});
    std::vector<Stream> streams;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // codec_type opens a new entry and later keys fill the newest one. This relies on ffprobe
        // printing codec_type ahead of the size, rate and frame count, in its own order and not
        // that of the request.
        if (key == "codec_type") streams.push_back(Stream{value, 0, 0, "", 0});
        // back() on an empty vector is undefined, so keys ahead of the first codec_type are
        // dropped.
        if (streams.empty()) continue;
        Stream& s = streams.back();
        if (key == "width") s.width = std::atoi(value.c_str());
        if (key == "height") s.height = std::atoi(value.c_str());
        if (key == "r_frame_rate") s.rate = value;
        if (key == "nb_read_frames") s.frames = std::atol(value.c_str());
    }
    return streams;
}

// The result points into the list: a temporary list would be gone before it is read.
const Stream* find(const std::vector<Stream>&& streams, const std::string& type) = delete;
// Returns the first stream of that type, or null. The pointer is good only while the caller's list
// lives unchanged.
const Stream* find(const std::vector<Stream>& streams, const std::string& type) {
    for (const auto& s : streams)
        if (s.type == type) return &s;
    return nullptr;
}
}  // namespace

TEST(Capture, ThreeSecondsAt320x240HaveEveryFrameAndTheSoundtrack) {
    const std::string dir = showDir("capture", true);
    const ProgramRun run = runProgram({"--mode", "3", "--size", "320x240", "--until", "3", "--capture", "show.mp4",
                                       "--shot", "2:shot.png"},
                                      "", kQuietAudio, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Captured 180 frames (3.00 s of show)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("real-time factor"), std::string::npos);
    EXPECT_NE(run.out.find("Capturing:"), std::string::npos);  // progress, a line every 10 %

    const auto streams = probe(dir + "/show.mp4");
    const Stream* video = find(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->width, 320);
    EXPECT_EQ(video->height, 240);
    EXPECT_EQ(video->rate, "60/1");
    EXPECT_EQ(video->frames, 180);
    EXPECT_NE(find(streams, "audio"), nullptr);

    // Frame 120 (2 s) decoded against the shot of the same frame.
    const ProgramRun decode = runCommand({"ffmpeg", "-v", "error", "-y", "-i", dir + "/show.mp4", "-vf",
                                          "select=eq(n\\,120)", "-frames:v", "1", dir + "/decoded.png"});
    // The filter's n counts from 0, so at 60 frames per second n = 120 is the frame at 2 s, the
    // time given to --shot.
    ASSERT_EQ(decode.exitStatus, 0) << decode.err;
    const PngImage shot = readPng(dir + "/shot.png");
    const PngImage decoded = readPng(dir + "/decoded.png");
    // The loop below uses 320 as the row length for both pictures; another width would pair
    // unrelated pixels.
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(decoded.width, 320);
    ASSERT_EQ(decoded.height, 240);
    // The middle of the picture, where the opening's cube turns.
    double difference = 0.0, brightness = 0.0;
    int samples = 0;
    // The central half each way, 160 x 120 pixels, gives 57,600 channel samples.
    for (int y = 60; y < 180; ++y) {
        for (int x = 80; x < 240; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Three bytes per pixel, row after row: y = 60, x = 80, c = 0 gives (19200 + 80) *
                // 3 = 57840.
                const std::size_t i = (static_cast<std::size_t>(y) * 320 + x) * 3 + c;
                difference += std::abs(int(shot.rgb[i]) - int(decoded.rgb[i]));
                brightness += shot.rgb[i];
                ++samples;
            }
        }
    }
    // Two black pictures would agree perfectly, so the comparison counts only if the shot has some
    // light here.
    EXPECT_GT(brightness / samples, 5.0) << "the region shows something";
    EXPECT_LT(difference / samples, 6.0) << "decoded frame differs from the shot beyond codec tolerance";
}

// The colours keep their channels: the title scene opens far from grey, so
// red and blue swapped anywhere between the read-back and the encoder show.
TEST(Capture, ColoursKeepTheirChannels) {
    const std::string dir = showDir("colours", true);
    const ProgramRun run = runProgram({"--mode", "3", "--size", "320x240", "--from", "1", "--until", "0.5",
                                       "--capture", "colours.mkv", "--shot", "0.4:shot.png"},
                                      "", kQuietAudio, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ProgramRun decode = runCommand({"ffmpeg", "-v", "error", "-y", "-i", dir + "/colours.mkv", "-vf",
                                          "select=eq(n\\,24)", "-frames:v", "1", dir + "/decoded.png"});
    // Frame 24 pairs with the shot at 0.4 s, since 0.4 x 60 = 24.
    ASSERT_EQ(decode.exitStatus, 0) << decode.err;
    const PngImage shot = readPng(dir + "/shot.png");
    const PngImage decoded = readPng(dir + "/decoded.png");
    // Equal sizes let one index walk both pictures; the check for empty keeps the division by the
    // pixel count away from zero.
    ASSERT_EQ(shot.rgb.size(), decoded.rgb.size());
    ASSERT_FALSE(shot.rgb.empty());
    double shotMean[3] = {}, decodedMean[3] = {};
    for (std::size_t i = 0; i < shot.rgb.size(); ++i) {
        shotMean[i % 3] += shot.rgb[i];
        decodedMean[i % 3] += decoded.rgb[i];
    }
    const double pixels = static_cast<double>(shot.rgb.size() / 3);
    for (int c = 0; c < 3; ++c) {
        shotMean[c] /= pixels;
        decodedMean[c] /= pixels;
    }
    // A swap would move the red and blue means by the gap between them. Requiring more than 10
    // keeps that well outside the tolerance of 4 below.
    ASSERT_GT(std::abs(shotMean[0] - shotMean[2]), 10.0) << "the picture is too grey to tell red from blue";
    for (int c = 0; c < 3; ++c) {
        // Whole-picture means are compared because coding errors at single pixels largely average
        // out, while a swapped channel does not.
        EXPECT_NEAR(decodedMean[c], shotMean[c], 4.0) << "channel " << c;
    }
}

// 641 x 479 grows by one column and one row to 642 x 480, and half a second still gives 0.5 x 60 =
// 30 frames.
TEST(Capture, OddSizeCapturesPaddedToEvenWithoutError) {
    const std::string dir = showDir("odd", true);
    const ProgramRun run =
        runProgram({"--mode", "3", "--size", "641x479", "--until", "0.5", "--capture", "odd.mkv"}, "", kQuietAudio, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<Stream> streams = probe(dir + "/odd.mkv");
    const Stream* video = find(streams, "video");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->width, 642);
    EXPECT_EQ(video->height, 480);
    EXPECT_EQ(video->frames, 30);
}

TEST(Capture, MissingFfmpegOrUnwritableFileGivesStatusTwoBeforeBuilding) {
    struct Case {
        std::vector<std::string> env;
        std::string file;
        std::string message;
    };
    const std::string dir = scratchDir("nocapture");
    const Case cases[] = {
        {{"PATH=" + dir}, dir + "/a.mp4", "ffmpeg was not found on the PATH"},
        {{}, "/no/such/dir/a.mp4", "cannot write /no/such/dir/a.mp4"},
        {{}, dir + "/folder.mp4", "cannot write " + dir + "/folder.mp4"},  // a directory
    };
    // A path that exists but is a directory cannot be opened for writing, whatever the user's
    // permissions.
    fs::create_directories(dir + "/folder.mp4");
    for (const Case& c : cases) {
        const ProgramRun run = runProgram({"--mode", "3", "--capture", c.file}, "", c.env);
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Exactly one newline: the message stands alone, with no second error after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out.find("Please wait."), std::string::npos) << "scenes were built";
    }
}

// An "ffmpeg" that takes a few frames and then fails, as on a full disk.
TEST(Capture, FfmpegFailingHalfWayEndsTheShowWithStatusOne) {
    const std::string dir = showDir("ffmpegfails", true);
    const std::string bin = dir + "/bin";
    fs::create_directories(bin);
    {
        // The inner block closes the script before it is run: buffered text must reach the disk,
        // and Linux refuses to execute a file still open for writing.
        std::ofstream fake(bin + "/ffmpeg");
        // head takes 1,000,000 bytes of the 300-frame show and leaves. The 3 must come back in the
        // message checked below.
        fake << "#!/bin/sh\nhead -c 1000000 >/dev/null\nexit 3\n";
    }
    fs::permissions(bin + "/ffmpeg", fs::perms::owner_all);
    // The script's folder leads the PATH so it is found before a real ffmpeg; the system folders
    // stay because the script needs head.
    const ProgramRun run = runProgram({"--mode", "3", "--size", "320x240", "--until", "5", "--capture", "x.mp4"}, "",
                                      {"SDL_AUDIODRIVER=dummy", "PATH=" + bin + ":/usr/bin:/bin"}, dir);
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("ffmpeg failed (exit status 3)"), std::string::npos) << run.err;
}

// Ctrl-C while capturing: the show ends in order and ffmpeg finishes a
// playable file with the frames so far.
TEST(Capture, InterruptFinishesAPlayableFile) {
    const std::string dir = showDir("interrupt", true);
    const std::string log = dir + "/out.txt";
    const pid_t pid = spawnProgram({"--mode", "3", "--size", "320x240", "--until", "30", "--capture", "cut.mkv"}, dir,
                                   log, kQuietAudio);
    // A pid of 0 or -1 would make the kill below signal a whole group of processes, so the test
    // stops here.
    ASSERT_GT(pid, 0);

    // Interrupt once the first progress line (10 % = 3 s of show) is out;
    // a busy machine may take long to get there.
    bool progressing = false;
    // Waits up to 6000 x 100 ms, about ten minutes, rereading the log from its start each time.
    for (int i = 0; i < 6000 && !progressing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        progressing = text.str().find("Capturing:") != std::string::npos;
    }
    // EXPECT and not ASSERT: after a timeout the child must still be interrupted and reaped.
    EXPECT_TRUE(progressing);
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // 130 is 128 + 2, SIGINT's number, returned by an ordinary exit rather than death by the
    // signal.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const std::vector<Stream> streams = probe(dir + "/cut.mkv");
    const Stream* video = find(streams, "video");
    ASSERT_NE(video, nullptr);
    // The progress line came at 10 %, 180 frames; the full 30 s would be 1800, so fewer shows the
    // capture was cut short.
    EXPECT_GE(video->frames, 180);
    EXPECT_LT(video->frames, 1800);
}
