// The show's one random generator: the classic C-library LCG.
#include "base/Random.h"

#include "base/Clock.h"

namespace {
// Keeps one 32-bit state that seeding overwrites and each draw advances, so the order of calls
// decides which numbers a caller gets.
std::uint32_t state = 1;
}

void srandShow(std::uint32_t seed) { state = seed; }

std::uint32_t randomState() { return state; }

int randShow() {
    // Unsigned arithmetic wraps at 2^32 by definition. From state 1: 2745024, and 2745024 >> 16 =
    // 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

float randomFraction() {
    return static_cast<float>(static_cast<double>(randShow() % 16383) / 16383.0);
}

void srandFromCalendar() { srandShow(static_cast<std::uint32_t>(calendarSeconds())); }
