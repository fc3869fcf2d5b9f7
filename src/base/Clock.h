// The time base: 100-ns ticks since 1970 and the float seconds since a reading.
// Every timer reads "now" through one clock, whose source the runtime chooses.
#pragma once

#include <cstdint>

// A clock reading in 100-nanosecond ticks since 1 January 1970 UTC; 0 = never.
using TimePoint = std::int64_t;

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The current reading of the show's clock.
TimePoint now();
// Seconds since t: tick difference -> double -> float, then / 10 000 000.
float elapsedSeconds(TimePoint t);
// Whole seconds since 1970 on the same clock (the calendar time reseeds read).
std::int64_t calendarSeconds();

// Clock sources. The system clock is the default.
enum class ClockSource { System, Manual, FixedStep };

ClockSource clockSource();
void useSystemClock();

// Manual clock, for tests: stands still until set or advanced.
void useManualClock(TimePoint start);
void setManualTime(TimePoint t);
void advanceManualClock(double seconds);

// Fixed-step clock: starts at kFixedStepEpoch and moves by exactly 1/fps
// seconds per presented frame, so a run shows the same frames on any machine.
inline constexpr TimePoint kFixedStepEpoch = 1'767'225'600LL * kTicksPerSecond;  // 2026-01-01
void useFixedStepClock(double fps);
void advanceFixedStepFrame();
std::int64_t fixedStepFrame();

// Monotonic wall time in seconds, for statistics only (never for the show).
double wallSeconds();
