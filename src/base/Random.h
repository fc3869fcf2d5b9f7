// The show's one random generator: the classic C-library LCG, the same on
// every platform, so a picture built from it is the same everywhere.
#pragma once

#include <cstdint>

inline constexpr int kRandMax = 32767;

// srand: set the state (initial state is 1).
void srandShow(std::uint32_t seed);
// The state as it stands, for srandShow to put back.
std::uint32_t randomState();
// rand: state = state * 214013 + 2531011 (mod 2^32); (state >> 16) & 0x7FFF.
int randShow();
// A fraction in [0, 1): (rand() mod 16383) / 16383 in double, used as float.
float randomFraction();
// Reseed from the show clock's calendar time in whole seconds.
void srandFromCalendar();
