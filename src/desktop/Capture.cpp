// Captures the show into a video file through an ffmpeg child process.
#include "desktop/Capture.h"

#include <GL/glew.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <thread>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/DataFiles.h"
#include "base/FileSuffix.h"
#include "host/Host.h"

namespace {
// Reads drawn frames back from GL, turns them upright and feeds them to an ffmpeg child.
// Capture::start launches the child; addFrame begins a read into a ring of buffer objects, and
// sendOldest moves the oldest one on to the pipe. finish drains the ring, closes the pipe, waits
// for the child and reports. The host functions at the end drive a single capture, and the GL
// calls need the context current throughout.
constexpr int kPipeBuffers = 4;  // frames queued for ffmpeg
}  // namespace

// pipe_ is sized from rowBytes_, so rowBytes_ must stay declared before it in the class. Frames
// are packed at three bytes a pixel: 1920 x 1080 makes rows of 5760 bytes and frames of 6220800.
Capture::Capture(std::string file, ChildProcess child, int width, int height, double fps, double totalSeconds)
    : file_(std::move(file)),
      child_(child),
      width_(width),
      height_(height),
      fps_(fps),
      rowBytes_(static_cast<std::size_t>(width) * 3),
      pipe_(child.stdinFd, rowBytes_ * static_cast<std::size_t>(height), kPipeBuffers),
      progress_(totalSeconds, isatty(STDOUT_FILENO) != 0) {
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(rowBytes_ * static_cast<std::size_t>(height));
    for (GlBuffer& pbo : pbos_) {
        pbo = makeBuffer();
        glBindBuffer(GL_PIXEL_PACK_BUFFER, pbo.get());
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    wallStart_ = wallSeconds();
}

// A capture dropped without finish still drains its frames and reaps the child.
Capture::~Capture() { finish(); }

bool Capture::addFrame(double showSeconds) {
    if (pipe_.failed()) return false;
    // With the ring full, next_ is also the oldest slot, so its frame must go out before the new
    // read overwrites it.
    if (inFlight_ == kReadBuffers) sendOldest();
    // Asynchronous read into the next buffer object; it is mapped a few
    // frames later, when the copy has long finished.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pbos_[next_].get());
    glReadBuffer(GL_BACK);
    // Rows must lie rowBytes_ apart; GL's default alignment of 4 would pad a row of 5 pixels from
    // 15 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Blue first: the driver packs it from the window's own byte order, and
    // ffmpeg turns it into YUV, faster than red first.
    glReadPixels(0, 0, width_, height_, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
    // Unbound again: other read-backs (endings, shots) go to memory.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    next_ = (next_ + 1) % kReadBuffers;
    ++inFlight_;
    ++frames_;
    // Progress counts to the end of the frame: at 25 fps the one shown at 1.0 s reports 1.04.
    progress_.frameDone(showSeconds + 1.0 / fps_, frames_, wallSeconds() - wallStart_);
    return !pipe_.failed();
}

bool Capture::finish() {
    // Later calls, the destructor's among them, only repeat the first result.
    if (finished_) return succeeded_;
    finished_ = true;
    while (inFlight_ > 0 && !pipe_.failed()) sendOldest();
    // The pipe has to close before the wait: ffmpeg reads until its input ends, so waiting first
    // could block for good.
    const bool wrote = pipe_.close();
    const int status = waitChild(child_.pid);
    for (GlBuffer& pbo : pbos_) pbo.reset();
    progress_.end();
    const double wall = wallSeconds() - wallStart_;
    // A failure on the pipe's side counts even when ffmpeg exits with 0.
    if (!wrote || status != 0) {
        std::cerr << "velmorante: ffmpeg failed (exit status " << status << "); what was encoded so far is in "
                  << file_ << '\n';
        succeeded_ = false;
        return false;
    }
    // 90 frames at 30 fps are 3 s of show; taken in 6 s of wall time, the factor is 0.50.
    const double seconds = static_cast<double>(frames_) / fps_;
    char line[160];
    std::snprintf(line, sizeof line, "Captured %ld frames (%.2f s of show) in %.2f s: real-time factor %.2f\n",
                  frames_, seconds, wall, wall > 0.0 ? seconds / wall : 0.0);
    std::cout << line << "Video written to " << file_ << std::endl;
    succeeded_ = true;
    return true;
}

void Capture::sendOldest() {
    // The oldest read lies inFlight_ slots behind next_; adding kReadBuffers keeps the sum from
    // going negative. next_ 1 with 2 in flight gives (1 + 3 - 2) % 3 = 2.
    const int oldest = (next_ + kReadBuffers - inFlight_) % kReadBuffers;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pbos_[oldest].get());
    const auto* pixels = static_cast<const std::uint8_t*>(glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY));
    if (pixels != nullptr) {
        std::uint8_t* frame = pipe_.acquire();
        for (int row = 0; row < height_; ++row) {
            // GL delivers the bottom row first, so at height 4 the frame's row 0 is read from row
            // 3.
            std::memcpy(frame + rowBytes_ * static_cast<std::size_t>(row),
                        pixels + rowBytes_ * static_cast<std::size_t>(height_ - 1 - row), rowBytes_);
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        pipe_.submit(frame);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Counted down even when the mapping failed, so that the drain loop in finish comes to an end.
    --inFlight_;
}

bool Capture::check(const std::string& file) {
    if (findOnPath("ffmpeg").empty()) {
        std::cerr << "velmorante: --capture: ffmpeg was not found on the PATH (it comes with the ffmpeg package)\n";
        return false;
    }
    // Noted before the open, which may create the file: one made only by this test is removed
    // again, while an existing one keeps its contents, as nothing here truncates it.
    const bool existed = access(file.c_str(), F_OK) == 0;
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::cerr << "velmorante: --capture: cannot write " << file << ": " << std::strerror(errno) << '\n';
        return false;
    }
    close(fd);
    if (!existed) unlink(file.c_str());
    return true;
}

std::unique_ptr<Capture> Capture::start(const std::string& file, int width, int height, double fps,
                                        double showOffset, double totalSeconds) {
    const std::string soundtrack = dataFilePath(kSoundtrackFile);
    const bool audio = access(soundtrack.c_str(), R_OK) == 0;
    if (!audio) {
        freshConsoleLine();
        std::cout << "No " << soundtrack << " here: the video will have no sound." << std::endl;
    }
    const char* lossless = std::getenv(kLosslessVariable);
    // An empty soundtrack name makes ffmpegArguments leave out the sound options.
    const auto child =
        startChild(ffmpegArguments(file, width, height, fps, audio ? soundtrack : "", showOffset,
                                   std::thread::hardware_concurrency(), lossless != nullptr && *lossless != '\0'));
    if (!child) return nullptr;
    // A Ctrl-C (Process.cpp's stop signals) ends the show in order, and so
    // the capture: ffmpeg finishes the file.
    return std::make_unique<Capture>(file, *child, width, height, fps, totalSeconds);
}

namespace {
std::unique_ptr<Capture> running;  // null until hostCaptureBegin succeeds
}  // namespace

bool hostCaptureBegin(const std::string& file, int width, int height, double fps, double showOffset,
                      double totalSeconds) {
    running = Capture::start(file, width, height, fps, showOffset, totalSeconds);
    return running != nullptr;
}

bool hostCaptureFrame(double showSeconds) { return running && running->addFrame(showSeconds); }

// Having no capture counts as success.
bool hostCaptureEnd() { return !running || running->finish(); }
