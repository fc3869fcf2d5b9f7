// Streams whole frames into a pipe from a thread of its own.
#include "desktop/FramePipe.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

FramePipe::FramePipe(int fd, std::size_t frameBytes, int buffers)
    : fd_(fd), frameBytes_(frameBytes), queue_(static_cast<std::size_t>(buffers), -1) {
    buffers_.resize(static_cast<std::size_t>(buffers));
    for (int i = 0; i < buffers; ++i) {
        buffers_[static_cast<std::size_t>(i)].resize(frameBytes);
        free_.push_back(i);
    }
    thread_ = std::thread([this] { run(); });
}

FramePipe::~FramePipe() { close(); }

std::uint8_t* FramePipe::acquire() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !free_.empty(); });
    const int index = free_.back();
    free_.pop_back();
    return buffers_[static_cast<std::size_t>(index)].data();
}

void FramePipe::submit(std::uint8_t* buffer) {
    int index = 0;
    while (buffers_[static_cast<std::size_t>(index)].data() != buffer) ++index;
    {
        std::lock_guard lock(mutex_);
        queue_[(queueHead_ + queueCount_) % queue_.size()] = index;
        ++queueCount_;
    }
    changed_.notify_all();
}

bool FramePipe::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

bool FramePipe::close() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::lock_guard lock(mutex_);
    return !failed_;
}

void FramePipe::run() {
    // A reader that went away is a failed write (EPIPE), not a signal that
    // ends the process: the signal is raised in this thread, where it stays
    // blocked, and the process's signal handling is left as it is.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    for (;;) {
        int index = -1;
        bool dropping = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return queueCount_ > 0 || closing_; });
            if (queueCount_ == 0) return;  // closing, and everything written
            index = queue_[queueHead_];
            queueHead_ = (queueHead_ + 1) % queue_.size();
            --queueCount_;
            dropping = failed_;
        }
        const std::uint8_t* data = buffers_[static_cast<std::size_t>(index)].data();
        std::size_t left = dropping ? 0 : frameBytes_;
        bool ok = true;
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, left);
            if (n > 0) {
                data += n;
                left -= static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                ok = false;  // EPIPE: the reader has gone
                break;
            }
        }
        {
            std::lock_guard lock(mutex_);
            if (!ok) failed_ = true;
            free_.push_back(index);
        }
        changed_.notify_all();
    }
}
