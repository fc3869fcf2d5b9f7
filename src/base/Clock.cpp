// One process-wide clock; the GLUT thread is the only reader and writer.
#include "base/Clock.h"

#include <chrono>
#include <cmath>

namespace {
ClockSource source = ClockSource::System;
TimePoint manualNow = 0;
double stepFps = 60.0;
std::int64_t stepFrame = 0;
}  // namespace

TimePoint now() {
    switch (source) {
    case ClockSource::Manual:
        return manualNow;
    case ClockSource::FixedStep:
        // Computed from the frame number, so no rounding error accumulates.
        return kFixedStepEpoch +
               static_cast<TimePoint>(std::llround(static_cast<double>(stepFrame) *
                                                   static_cast<double>(kTicksPerSecond) / stepFps));
    case ClockSource::System:
        break;
    }
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch).count();
}

float elapsedSeconds(TimePoint t) {
    const double ticks = static_cast<double>(now() - t);
    return static_cast<float>(ticks) / 10000000.0f;
}

std::int64_t calendarSeconds() { return now() / kTicksPerSecond; }

ClockSource clockSource() { return source; }

void useSystemClock() { source = ClockSource::System; }

void useManualClock(TimePoint start) {
    source = ClockSource::Manual;
    manualNow = start;
}

void setManualTime(TimePoint t) { manualNow = t; }

void advanceManualClock(double seconds) {
    manualNow += static_cast<TimePoint>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

void useFixedStepClock(double fps) {
    source = ClockSource::FixedStep;
    stepFps = fps;
    stepFrame = 0;
}

void advanceFixedStepFrame() { ++stepFrame; }

std::int64_t fixedStepFrame() { return stepFrame; }

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
