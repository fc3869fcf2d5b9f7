// Prepared work: each piece runs exactly once, on the worker or in the
// caller, and hands back its result or its exception.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

#include "base/Background.h"

TEST(Prepared, EveryPieceRunsOnceAndHandsBackItsResult) {
    std::atomic<int> runs{0};
    std::vector<Prepared<int>> pieces;
    for (int i = 0; i < 200; ++i) {
        pieces.push_back(Prepared<int>::start([i, &runs] {
            ++runs;
            return i * i;
        }));
    }
    // Taken in reverse: the late ones are mostly done here, the early ones
    // mostly by the worker.
    for (int i = 199; i >= 0; --i) {
        ASSERT_TRUE(pieces[static_cast<std::size_t>(i)].valid());
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)].take(), i * i);
        EXPECT_FALSE(pieces[static_cast<std::size_t>(i)].valid());
    }
    EXPECT_EQ(runs.load(), 200);
}

TEST(Prepared, WorkTheWorkerHasNotBegunRunsInTheCallerAndNeverAgain) {
    std::atomic<int> runs{0};
    std::promise<void> blockerStarted, releaseBlocker;
    std::shared_future<void> release = releaseBlocker.get_future().share();
    // Nobody takes the blocker yet, so only the worker can begin it; once it
    // has, the worker is held there.
    auto blocker = Prepared<int>::start([&, release] {
        blockerStarted.set_value();
        release.wait();
        return 1;
    });
    auto queued = Prepared<int>::start([&] {
        ++runs;
        return 2;
    });
    blockerStarted.get_future().wait();
    EXPECT_EQ(queued.take(), 2);  // the worker is busy: done right here
    EXPECT_EQ(runs.load(), 1);
    releaseBlocker.set_value();
    EXPECT_EQ(blocker.take(), 1);  // begun by the worker: waited for

    // Only the worker can begin this one, and it comes after the queued
    // piece: once it has begun, the worker has passed that piece by.
    std::promise<void> markerStarted;
    auto marker = Prepared<int>::start([&] {
        markerStarted.set_value();
        return 3;
    });
    markerStarted.get_future().wait();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(marker.take(), 3);
}

TEST(Prepared, TakeRethrowsWhatTheWorkThrew) {
    auto failing = Prepared<int>::start([]() -> int { throw std::runtime_error("no pixels"); });
    EXPECT_THROW(failing.take(), std::runtime_error);
}

TEST(Prepared, MoveOnlyResultsComeThrough) {
    auto piece = Prepared<std::unique_ptr<int>>::start([] { return std::make_unique<int>(7); });
    const std::unique_ptr<int> value = piece.take();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 7);
}
