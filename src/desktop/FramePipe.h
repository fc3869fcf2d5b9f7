// Streams whole frames into a pipe from a thread of its own, so the frame
// loop only waits when the reader (the encoder) falls behind by more than
// the buffers in the pool. Nothing is allocated after construction.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class FramePipe {
public:
    FramePipe(int fd, std::size_t frameBytes, int buffers);
    ~FramePipe();
    FramePipe(const FramePipe&) = delete;
    FramePipe& operator=(const FramePipe&) = delete;

    // A free buffer of frameBytes to fill; waits while every buffer is queued.
    std::uint8_t* acquire();
    // Queues a buffer from acquire() for writing.
    void submit(std::uint8_t* buffer);
    // True once a write has failed (the reader went away or the disk is
    // full); later frames are dropped. A reader that went away never raises
    // SIGPIPE in the process.
    bool failed() const;
    // Writes what is queued, closes the pipe and stops the thread. False if
    // any write failed.
    bool close();

private:
    void run();

    int fd_;
    std::size_t frameBytes_;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::vector<int> free_;   // indices, used as a stack
    std::vector<int> queue_;  // indices, used as a ring
    std::size_t queueHead_ = 0;
    std::size_t queueCount_ = 0;
    bool closing_ = false;
    bool failed_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};
