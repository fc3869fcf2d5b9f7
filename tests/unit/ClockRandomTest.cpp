// The time base and the show's random generator.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Random.h"

namespace {
constexpr TimePoint kStart = 17'000'000'000'000'000LL;  // some instant in 2023

class ClockOnManualTime : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }
};
}  // namespace

TEST_F(ClockOnManualTime, ElapsedSecondsConvertsTicksThroughDoubleAndFloat) {
    EXPECT_EQ(elapsedSeconds(kStart), 0.0f);
    advanceManualClock(1.5);
    EXPECT_EQ(elapsedSeconds(kStart), 1.5f);
    setManualTime(kStart + 12'345'678);
    EXPECT_EQ(elapsedSeconds(kStart), static_cast<float>(12'345'678.0) / 10000000.0f);
    // Measured from 0 (never started): the seconds since 1970, huge.
    EXPECT_GT(elapsedSeconds(0), 1.6e9f);
}

TEST_F(ClockOnManualTime, CalendarSecondsReadTheSameClock) {
    setManualTime(1'700'000'000LL * kTicksPerSecond + 9'999'999);
    EXPECT_EQ(calendarSeconds(), 1'700'000'000LL);
}

TEST(FixedStepClock, AdvancesExactlyOneStepPerFrameWithoutDrift) {
    useFixedStepClock(60.0);
    const TimePoint start = now();
    EXPECT_EQ(start, kFixedStepEpoch);
    EXPECT_EQ(now(), start);  // constant within a frame
    for (int i = 0; i < 600; ++i) advanceFixedStepFrame();
    EXPECT_EQ(now() - start, 10 * kTicksPerSecond);
    EXPECT_EQ(elapsedSeconds(start), 10.0f);
    EXPECT_EQ(fixedStepFrame(), 600);
    // A new run starts from the same instant: same frames, same reseeds.
    useFixedStepClock(60.0);
    EXPECT_EQ(now(), start);
    EXPECT_EQ(calendarSeconds(), kFixedStepEpoch / kTicksPerSecond);
    useSystemClock();
    EXPECT_EQ(clockSource(), ClockSource::System);
}

TEST(Random, FirstValuesMatchTheClassicGenerator) {
    struct Case {
        std::uint32_t seed;
        int values[5];
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},
        {115, {414, 31370, 11234, 17206, 15383}},
    };
    for (const Case& c : cases) {
        srandShow(c.seed);
        for (int expected : c.values) EXPECT_EQ(randShow(), expected) << "seed " << c.seed;
    }
}

TEST(Random, FractionIsTheRemainderOver16383InDouble) {
    srandShow(1);
    EXPECT_EQ(randomFraction(), static_cast<float>(41.0 / 16383.0));
    EXPECT_EQ(randomFraction(), static_cast<float>((18467 % 16383) / 16383.0));
    // 16383 * 2 = 32766 < RAND_MAX: the fraction never reaches 1.
    for (int i = 0; i < 100000; ++i) {
        const float f = randomFraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST_F(ClockOnManualTime, CalendarReseedMakesTheSameSequence) {
    setManualTime(1'750'000'000LL * kTicksPerSecond);
    srandFromCalendar();
    const int first = randShow();
    srandShow(1'750'000'000u);
    EXPECT_EQ(randShow(), first);
}

// A paused system clock stands still; resumed, it goes on from where it
// stood, and a clock set to a reading goes on from that reading.
TEST(SystemClock, PausesAndGoesOnFromAReading) {
    const TimePoint reading = kFixedStepEpoch + 42 * kTicksPerSecond;
    useSystemClockFrom(reading);
    EXPECT_GE(now(), reading);
    EXPECT_LT(now() - reading, 60 * kTicksPerSecond) << "the wall time's pace, not the wall time";
    pauseClock();
    EXPECT_TRUE(clockPaused());
    const TimePoint stood = now();
    // A millisecond of wall time goes by, spent waiting on it.
    const double wall = wallSeconds();
    while (wallSeconds() - wall < 0.001) {
    }
    EXPECT_EQ(now(), stood);
    resumeClock();
    EXPECT_FALSE(clockPaused());
    EXPECT_GE(now(), stood);
    EXPECT_LT(now() - stood, 60 * kTicksPerSecond);
    // A reading set while paused is where it stands.
    pauseClock();
    useSystemClockFrom(reading);
    EXPECT_EQ(now(), reading);
    resumeClock();
    useSystemClock();
    EXPECT_FALSE(clockPaused());
}

TEST(Random, StateReadsBackWhatWasSet) {
    srandShow(12345);
    const int first = randShow();
    const std::uint32_t state = randomState();
    const int second = randShow();
    srandShow(state);
    EXPECT_EQ(randShow(), second);
    srandShow(12345);
    EXPECT_EQ(randShow(), first);
    srandShow(1);
}
