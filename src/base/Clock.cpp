// One process-wide clock; the GLUT thread is the only reader and writer.
#include "base/Clock.h"

#include <chrono>
#include <cmath>

namespace {
// Selects which of the variables below now() reads; the others keep their values meanwhile.
ClockSource source = ClockSource::System;
TimePoint manualNow = 0;
double stepFps = 60.0;
std::int64_t stepFrame = 0;
// The system clock reads systemAnchor + (wall time - wallAnchor): both 0
// (the wall time itself) until a seek or a pause moves it.
TimePoint systemAnchor = 0;
TimePoint wallAnchor = 0;
bool paused = false;
// What now() returns while the system clock is paused.
TimePoint pausedReading = 0;

TimePoint wallTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch).count();
}
}  // namespace

// At 60 fps frame 1 is 166,667 ticks after the epoch and frame 3 exactly 500,000; adding up three
// rounded steps would give 500,001.
TimePoint fixedStepTime(std::int64_t frame, double fps) {
    // Computed from the frame number, so no rounding error accumulates.
    return kFixedStepEpoch + static_cast<TimePoint>(std::llround(static_cast<double>(frame) *
                                                                 static_cast<double>(kTicksPerSecond) / fps));
}

TimePoint now() {
    switch (source) {
    case ClockSource::Manual:
        return manualNow;
    case ClockSource::FixedStep:
        return fixedStepTime(stepFrame, stepFps);
    case ClockSource::System:
        break;
    }
    // Reached only for the system source; the other two have returned above, whatever the flag
    // says.
    if (paused) return pausedReading;
    return systemAnchor + (wallTicks() - wallAnchor);
}

float secondsBetween(TimePoint from, TimePoint to) {
    // Subtracting as integers comes first: present-day readings exceed 2^53, so converting each
    // one to double could lose ticks.
    const double ticks = static_cast<double>(to - from);
    return static_cast<float>(ticks) / 10000000.0f;
}

float elapsedSeconds(TimePoint t) { return secondsBetween(t, now()); }

std::int64_t calendarSeconds() { return now() / kTicksPerSecond; }

ClockSource clockSource() { return source; }

void useSystemClock() {
    source = ClockSource::System;
    systemAnchor = 0;
    wallAnchor = 0;
    paused = false;
}

// The pause flag is left alone. Setting pausedReading as well makes a seek during a pause show the
// new reading at once.
void useSystemClockFrom(TimePoint reading) {
    source = ClockSource::System;
    systemAnchor = reading;
    wallAnchor = wallTicks();
    pausedReading = reading;
}

void pauseClock() {
    if (paused) return;
    // Must be read before the flag is set, or now() would return the previous pause's reading.
    pausedReading = now();
    paused = true;
}

void resumeClock() {
    if (!paused) return;
    paused = false;
    // Anchoring anew at the frozen reading leaves the paused time out: a pause at R resumes at R,
    // however long it lasted.
    if (source == ClockSource::System) useSystemClockFrom(pausedReading);
}

bool clockPaused() { return paused; }

void useManualClock(TimePoint start) {
    source = ClockSource::Manual;
    manualNow = start;
}

// Does not switch the source, so now() shows t only while the manual clock is in use.
void setManualTime(TimePoint t) { manualNow = t; }

void advanceManualClock(double seconds) {
    // Each step is rounded by itself: sixty steps of 1/60 s add up to 10,000,020 ticks, 20 more
    // than a second.
    manualNow += static_cast<TimePoint>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

void useFixedStepClock(double fps) {
    source = ClockSource::FixedStep;
    stepFps = fps;
    stepFrame = 0;
}

void advanceFixedStepFrame() { ++stepFrame; }

std::int64_t fixedStepFrame() { return stepFrame; }

void setFixedStepFrame(std::int64_t frame) { stepFrame = frame; }

// Independent of the chosen source, seeks and pauses.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
