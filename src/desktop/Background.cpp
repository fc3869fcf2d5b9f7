// The one worker thread behind Prepared.
#include "base/Background.h"

#include <deque>
#include <thread>

namespace {
// Runs posted tasks one at a time, in posting order, on a thread that starts with the first post.
// post and loop share the queue and the stop flag under one mutex; the destructor drops the tasks
// not yet begun and waits for the one running.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            tasks_.clear();
        }
        // Notified and joined with the mutex released, since loop must take it to see stopping_.
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void post(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
        }
        wake_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
                if (stopping_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // Runs outside the lock, so a task may itself post another.
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& worker() {
    static Worker w;
    return w;
}
}  // namespace

namespace background {
void post(std::function<void()> task) { worker().post(std::move(task)); }
}  // namespace background
