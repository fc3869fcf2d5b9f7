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
// The same seconds between two readings: elapsedSeconds(t) is secondsBetween(t, now()).
float secondsBetween(TimePoint from, TimePoint to);
// Whole seconds since 1970 on the same clock (the calendar time reseeds read).
std::int64_t calendarSeconds();

// Clock sources. The system clock is the default.
enum class ClockSource { System, Manual, FixedStep };

ClockSource clockSource();
// The system clock: now() is the wall time.
void useSystemClock();
// The system clock's pace from `reading` on: now() reads `reading` at this
// call and moves with the wall time from there (after a seek, which lands on
// a fixed-step reading, real time goes on from it).
void useSystemClockFrom(TimePoint reading);

// A paused clock stands still until resumed; a resumed system clock goes on
// from the reading it stood at. The fixed-step and manual clocks move only
// when told to, so pausing them changes nothing but the flag.
void pauseClock();
void resumeClock();
bool clockPaused();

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
// Puts the fixed-step clock at frame `frame` (its reading is the epoch plus
// frame / fps seconds).
void setFixedStepFrame(std::int64_t frame);
// The reading of the fixed-step clock at `frame` of a run at `fps`.
TimePoint fixedStepTime(std::int64_t frame, double fps);

// Monotonic wall time in seconds, for statistics only (never for the show).
double wallSeconds();
