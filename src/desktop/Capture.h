// Captures the show into a video file through an ffmpeg child process: every
// presented frame is read back (pixel buffer objects, several frames in
// flight) and streamed as raw RGB; ffmpeg encodes it and muxes the
// soundtrack, cut to the video's length.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CaptureArguments.h"
#include "desktop/CaptureProgress.h"
#include "desktop/ChildProcess.h"
#include "desktop/FramePipe.h"
#include "gpu/GlNames.h"

class Capture {
public:
    // Before anything is built: ffmpeg on the PATH and FILE writable. False
    // after one line on stderr.
    static bool check(const std::string& file);
    // Starts ffmpeg for frames of width x height at fps; null after one line
    // on stderr. `showOffset` is where the first frame lies in the show, and
    // so where the soundtrack is cut from; `totalSeconds` of show time are
    // expected (for the progress figures).
    static std::unique_ptr<Capture> start(const std::string& file, int width, int height, double fps,
                                          double showOffset, double totalSeconds);

    // Streams into the running `child`'s standard input.
    Capture(std::string file, ChildProcess child, int width, int height, double fps, double totalSeconds);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Reads the frame just drawn (before its swap) and queues it for the
    // encoder. showSeconds is the frame's show time. False once the encoder
    // has failed.
    bool addFrame(double showSeconds);
    // Sends the frames still in flight, closes the pipe, waits for ffmpeg and
    // prints the summary (frames, wall time, real-time factor). False, after
    // a line with ffmpeg's exit status, if ffmpeg failed.
    bool finish();

private:
    static constexpr int kReadBuffers = 3;  // frames in flight between GL and the pipe

    // Maps the oldest read buffer and hands its rows, top row first, to the pipe.
    void sendOldest();

    std::string file_;
    ChildProcess child_;
    int width_;
    int height_;
    double fps_;
    std::size_t rowBytes_;
    FramePipe pipe_;
    CaptureProgress progress_;
    std::array<GlBuffer, kReadBuffers> pbos_;
    int next_ = 0;
    int inFlight_ = 0;
    long frames_ = 0;
    double wallStart_ = 0.0;
    bool finished_ = false;
    bool succeeded_ = false;
};
