// Captures the show into a video file through an ffmpeg child process.
#pragma once

#include <memory>
#include <optional>
#include <string>

class Capture {
public:
    // Before anything is built: ffmpeg on the PATH and FILE writable. False
    // after one line on stderr.
    static bool check(const std::string& file);
    // Starts ffmpeg for frames of width x height at fps; null after one line
    // on stderr. `until` bounds the show time (for the progress figures).
    static std::unique_ptr<Capture> start(const std::string& file, int width, int height, double fps,
                                          std::optional<double> until);

    virtual ~Capture() = default;
    // Reads the frame just drawn (before its swap) and queues it for the
    // encoder. showSeconds is the frame's show time. False once the encoder
    // has failed (a line on stderr says how).
    virtual bool addFrame(double showSeconds) = 0;
    // Sends the frames still in flight, closes the pipe, waits for ffmpeg and
    // prints the summary. False if ffmpeg failed.
    virtual bool finish() = 0;
};
