// The capture's pieces that need no GL: ffmpeg's argument vector, the frame
// pipe's writer thread, the progress text, the PATH lookup.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "desktop/Capture.h"
#include "desktop/CaptureProgress.h"
#include "desktop/ChildProcess.h"
#include "desktop/FramePipe.h"

namespace {
// True if run occurs in v as one unbroken stretch, so an option and its value must stand side by
// side and in order.
bool has(const std::vector<std::string>& v, const std::vector<std::string>& run) {
    return std::search(v.begin(), v.end(), run.begin(), run.end()) != v.end();
}
}  // namespace

TEST(CaptureArguments, RawFramesInSoundtrackMuxedAndCut) {
    const auto a = ffmpegArguments("out.mp4", 1024, 720, 60.0, "Velmorante.mp3");
    EXPECT_EQ(a.front(), "ffmpeg");
    EXPECT_EQ(a.back(), "file:out.mp4");
    EXPECT_TRUE(has(a, {"-f", "rawvideo", "-pix_fmt", "bgr24", "-video_size", "1024x720", "-framerate", "60", "-i",
                        "pipe:0"}));
    EXPECT_TRUE(has(a, {"-i", "file:Velmorante.mp3"}));
    // ffmpeg counts inputs from 0: the raw frames on pipe:0 are input 0, the soundtrack input 1.
    EXPECT_TRUE(has(a, {"-map", "1:a:0"}));
    EXPECT_TRUE(has(a, {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"}));
    EXPECT_TRUE(has(a, {"-c:a", "aac"}));
    EXPECT_TRUE(has(a, {"-shortest"}));
    EXPECT_TRUE(has(a, {"-y"}));  // the file is replaced
    EXPECT_FALSE(has(a, {"-vf"}));
}

TEST(CaptureArguments, OneLeanEncoderThreadOnTwoCoresOnly) {
    const struct {
        unsigned cores;
        bool lean;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {16, false}};
    for (const auto& c : cases) {
        const auto a = ffmpegArguments("out.mp4", 1280, 720, 60.0, "Velmorante.mp3", 0.0, c.cores);
        // Compared with c.lean, so the extra options must be missing on 0, 3 and 16 cores just as
        // they must be present on 1 and 2.
        EXPECT_EQ(has(a, {"-threads", "1", "-x264-params", "weightp=0"}), c.lean) << c.cores << " cores";
        EXPECT_TRUE(has(a, {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18"}));
    }
    // VP9 keeps its own settings.
    EXPECT_FALSE(has(ffmpegArguments("out.webm", 1280, 720, 60.0, "", 0.0, 2), {"-threads"}));
}

TEST(CaptureArguments, ContainerOddSizeAndSilence) {
    // The extension counts in capitals too, and each odd side is padded up to the next even
    // number: 641 to 642, 479 to 480.
    const auto webm = ffmpegArguments("-odd name:x.WEBM", 641, 479, 29.97, "");
    EXPECT_TRUE(has(webm, {"-c:v", "libvpx-vp9"}));
    EXPECT_TRUE(has(webm, {"-vf", "pad=642:480"}));
    EXPECT_TRUE(has(webm, {"-framerate", "29.97"}));
    EXPECT_FALSE(has(webm, {"-shortest"}));  // no soundtrack: nothing to cut
    EXPECT_FALSE(has(webm, {"-map", "1:a:0"}));
    EXPECT_EQ(webm.back(), "file:-odd name:x.WEBM");  // never read as an option
    const auto mkv = ffmpegArguments("a.mkv", 640, 480, 60.0, "Velmorante.mp3");
    EXPECT_TRUE(has(mkv, {"-c:v", "libx264"}));
    EXPECT_FALSE(has(mkv, {"-movflags"}));
}

// The sound starts under the first frame: on the frame grid, at or after the
// moment asked for, cut from the decoded soundtrack (never a seek, whose
// first MP3 frames decode wrong).
TEST(CaptureArguments, SoundtrackCutAtTheFirstFrameOfTheGrid) {
    // The filter first numbers the samples by their count, then trims, then shifts the times back
    // to 0. The start is the moment rounded up to a frame, in twelve significant digits: 22.51 *
    // 60 = 1350.6, so frame 1351, and 1351 / 60 = 22.5166666667.
    const struct {
        double offset;
        double fps;
        const char* filter;  // null: the soundtrack from its top
    } cases[] = {
        {0.0, 60.0, nullptr},
        {5.0, 60.0, "asetpts=N/SR/TB,atrim=start=5,asetpts=PTS-STARTPTS"},
        {22.51, 60.0, "asetpts=N/SR/TB,atrim=start=22.5166666667,asetpts=PTS-STARTPTS"},  // frame 1351
        {1351.0 / 60.0, 60.0, "asetpts=N/SR/TB,atrim=start=22.5166666667,asetpts=PTS-STARTPTS"},
        {0.01, 30.0, "asetpts=N/SR/TB,atrim=start=0.0333333333333,asetpts=PTS-STARTPTS"},
    };
    for (const auto& c : cases) {
        const auto a = ffmpegArguments("out.mkv", 320, 240, c.fps, "Velmorante.mp3", c.offset);
        EXPECT_FALSE(has(a, {"-ss"})) << c.offset;
        EXPECT_TRUE(has(a, {"-shortest"})) << c.offset;
        if (c.filter == nullptr) {
            EXPECT_FALSE(has(a, {"-filter:a"})) << c.offset;
        } else {
            EXPECT_TRUE(has(a, {"-filter:a", c.filter})) << c.offset;
        }
    }
    // Without a soundtrack there is nothing to cut.
    EXPECT_FALSE(has(ffmpegArguments("out.mkv", 320, 240, 60.0, "", 5.0), {"-filter:a"}));
}

TEST(CaptureArguments, FirstFrameOfTheGrid) {
    // Moments before 0 give 0, and a rate of 0 has no grid, so the moment comes back as it is. The
    // last case needs a small tolerance before rounding up: the float lies a hair above frame
    // 8001, and a bare ceiling would start the sound at frame 8002.
    const struct {
        double moment, fps, first;
    } cases[] = {{0.0, 60.0, 0.0},   {-1.0, 60.0, 0.0},          {20.0, 60.0, 20.0},
                 {0.5, 30.0, 0.5},   {0.51, 30.0, 16.0 / 30.0},  {22.51, 60.0, 1351.0 / 60.0},
                 {1351.0 / 60.0, 60.0, 1351.0 / 60.0}, {3.25, 0.0, 3.25},
                 // The show hands over its float show time.
                 {static_cast<float>(8001.0 / 60.0), 60.0, 8001.0 / 60.0}};  // 8001.0004 frames
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(firstFrameSeconds(c.moment, c.fps), c.first) << c.moment;
}

TEST(CaptureArguments, LosslessKeepsTheFramesRgb) {
    for (const char* file : {"out.mp4", "out.mkv"}) {
        // The last argument asks for lossless. libx264rgb takes the bgr24 frames without a
        // conversion to YUV, which would already lose colour before the encoder's -qp 0 could keep
        // it.
        const auto a = ffmpegArguments(file, 320, 240, 60.0, "Velmorante.mp3", 0.0, 2, true);
        EXPECT_TRUE(has(a, {"-c:v", "libx264rgb", "-preset", "ultrafast", "-qp", "0", "-pix_fmt", "bgr24"})) << file;
        EXPECT_FALSE(has(a, {"-pix_fmt", "yuv420p"})) << file;
        EXPECT_FALSE(has(a, {"-crf"})) << file;
        EXPECT_TRUE(has(a, {"-c:a", "aac"})) << file;
    }
    const auto webm = ffmpegArguments("out.webm", 320, 240, 60.0, "", 0.0, 2, true);
    EXPECT_TRUE(has(webm, {"-lossless", "1", "-pix_fmt", "gbrp"}));
    EXPECT_FALSE(has(webm, {"-crf"}));
    // Off, the compact settings as always.
    EXPECT_TRUE(has(ffmpegArguments("out.webm", 320, 240, 60.0, ""), {"-crf", "32", "-pix_fmt", "yuv420p"}));
    EXPECT_TRUE(has(ffmpegArguments("out.mp4", 320, 240, 60.0, ""), {"-pix_fmt", "yuv420p"}));
}

TEST(FramePipe, WritesWholeFramesInOrder) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    constexpr std::size_t kBytes = 100000;  // larger than the pipe's buffer
    std::string received;
    // Reading needs its own thread: a frame is larger than the pipe holds, so the writing side
    // can't finish until somebody drains it. The loop ends when read returns 0, which takes a
    // closed write end.
    std::thread reader([&] {
        char buffer[8192];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
    });
    {
        FramePipe pipe(fds[1], kBytes, 2);
        for (int frame = 0; frame < 5; ++frame) {
            std::uint8_t* data = pipe.acquire();
            std::fill(data, data + kBytes, static_cast<std::uint8_t>('a' + frame));
            pipe.submit(data);
        }
        EXPECT_TRUE(pipe.close());
    }
    // Returns only because FramePipe closes the descriptor it was given; nothing else here closes
    // fds[1], and with it open the reader would wait forever.
    reader.join();
    ASSERT_EQ(received.size(), 5 * kBytes);
    // Looks at the middle byte of each frame: byte 250000 belongs to frame 2 and must be 'c'. A
    // lost, swapped or shifted frame would put another letter there.
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(received[frame * kBytes + kBytes / 2], 'a' + frame);
}

TEST(FramePipe, ReportsAReaderThatWentAway) {
    // With the signal ignored, a write to a pipe without a reader returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    FramePipe pipe(fds[1], 1000, 2);
    // More frames than the 2 passed to the constructor: acquire must go on handing out buffers
    // after a write has failed, or this loop would hang.
    for (int frame = 0; frame < 4; ++frame) pipe.submit(pipe.acquire());  // never blocks for good
    EXPECT_FALSE(pipe.close());
    EXPECT_TRUE(pipe.failed());
}

// The process's signals are Process.cpp's alone: with SIGPIPE at its
// default, a reader that went away still only fails the writes.
TEST(FramePipeDeathTest, AReaderThatWentAwayRaisesNoSignal) {
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // which matters as the code under test runs a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's exit code tells the outcome: 0 if close reported the failure, 3 if it claimed
    // success, 2 if no pipe could be made. Death by SIGPIPE is no exit code at all, so it fails
    // the test too.
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_DFL);
            int fds[2];
            if (pipe(fds) != 0) std::_Exit(2);
            close(fds[0]);
            FramePipe pipe(fds[1], 1000, 2);
            for (int frame = 0; frame < 4; ++frame) pipe.submit(pipe.acquire());
            std::_Exit(pipe.close() ? 3 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(CaptureProgress, TellsDoneTotalRateAndTimeLeft) {
    char line[128];
    // 834 frames in 27.8 s of wall time are 30.0 frames/s. The 13.91 s done took those 27.8 s, so
    // the remaining 125.19 s need about 250 s, shown as 4:10.
    CaptureProgress::format(line, sizeof line, 13.91, 139.1, 834, 27.8);
    EXPECT_STREQ(line, "Capturing:  13.9 of 139.1 s ( 10 %), 30.0 frames/s, 4:10 left");
    CaptureProgress::format(line, sizeof line, 200.0, 139.01, 1, 0.0);  // clamped, no division by zero
    EXPECT_STREQ(line, "Capturing: 139.0 of 139.0 s (100 %), 0.0 frames/s, 0:00 left");
}

TEST(ChildProcess, FindsProgramsOnThePathOnly) {
    EXPECT_EQ(findOnPath("sh").empty(), false);
    // An empty string is the answer for a program that isn't found.
    EXPECT_EQ(findOnPath("no-such-program-anywhere"), "");
    // A name that already holds a path comes back unchanged.
    EXPECT_EQ(findOnPath("/bin/sh"), "/bin/sh");
}
