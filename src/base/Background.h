// Work that needs neither GL nor the show's random generator, done on a
// second core while the main thread talks to the window system and the
// driver. Whoever needs a result and finds its work not yet begun does it on
// the spot, so nobody waits for the worker to reach it.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace background {
// Queues `task` for the one worker thread; tasks run in the order posted.
// The worker finishes the task in hand and drops the rest at exit.
void post(std::function<void()> task);
}  // namespace background

template <typename T>
class Prepared {
public:
    Prepared() = default;

    // Queues `work` for the worker.
    static Prepared start(std::function<T()> work) {
        Prepared prepared;
        prepared.state_ = std::make_shared<State>(std::move(work));
        background::post([state = prepared.state_] {
            if (state->claim()) state->run();
        });
        return prepared;
    }

    bool valid() const { return state_ != nullptr; }

    // The result, once: worked out here and now if the worker has not begun
    // it, else waited for. Rethrows what the work threw.
    T take() {
        std::shared_ptr<State> state = std::move(state_);
        if (state->claim()) {
            state->run();
        } else {
            std::unique_lock lock(state->mutex);
            state->finishedSignal.wait(lock, [&] { return state->finished; });
        }
        if (state->error) std::rethrow_exception(state->error);
        return std::move(*state->result);
    }

private:
    struct State {
        explicit State(std::function<T()> w) : work(std::move(w)) {}
        bool claim() {
            std::lock_guard lock(mutex);
            return !std::exchange(claimed, true);
        }
        void run() {
            try {
                result.emplace(work());
            } catch (...) {
                error = std::current_exception();
            }
            work = nullptr;
            {
                std::lock_guard lock(mutex);
                finished = true;
            }
            finishedSignal.notify_all();
        }

        std::mutex mutex;
        std::condition_variable finishedSignal;
        bool claimed = false;
        bool finished = false;
        std::function<T()> work;
        std::optional<T> result;
        std::exception_ptr error;
    };
    std::shared_ptr<State> state_;
};
