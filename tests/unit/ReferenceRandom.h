// A test's own copy of the classic C-library generator and of the show's
// random fraction, kept apart from the one under test so that a test can say
// which draw should have gone where.
#pragma once

#include <cstdint>

class ReferenceRandom {
public:
    explicit ReferenceRandom(std::uint32_t seed) : state(seed) {}

    // state = state * 214013 + 2531011 (mod 2^32); the value is bits 16 .. 30.
    int next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }

    // (rand() mod 16383) / 16383 in double, kept as float.
    float fraction() { return static_cast<float>(static_cast<double>(next() % 16383) / 16383.0); }

private:
    std::uint32_t state;
};
