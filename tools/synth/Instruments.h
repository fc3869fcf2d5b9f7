// The soundtrack's instruments. Each call renders one note (or one hit) from
// its start time into the buses; voices own their oscillators and filters.
#pragma once

#include "Mixer.h"

#include <cstdint>

namespace synth {

struct Note {
    double start;     // seconds
    double held;      // seconds the key is down
    double pitch;     // MIDI note number
    double velocity;  // 0 ... 1
    double pan;       // -1 ... 1
};

void playBass(Sends& out, const Note& n);
void playPad(Sends& out, const Note& n, double brightness);
void playPluck(Sends& out, const Note& n, double brightness);
void playLead(Sends& out, const Note& n);
void playBell(Sends& out, const Note& n);

void playKick(Sends& out, double start, double velocity);
void playSnare(Sends& out, double start, double velocity, std::uint32_t seed);
void playClap(Sends& out, double start, double velocity, std::uint32_t seed);
void playHat(Sends& out, double start, double velocity, bool open, std::uint32_t seed);
void playCrash(Sends& out, double start, double velocity, std::uint32_t seed);
// Filtered noise that rises in pitch and level over its length, into a
// section change.
void playRiser(Sends& out, double start, double length, double velocity, std::uint32_t seed);

}  // namespace synth
