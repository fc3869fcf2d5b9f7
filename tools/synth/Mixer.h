// The synthesizer's mixing desk: stereo buses the instruments add into, the
// send effects (a tempo delay and a room reverb) and the master stage.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

struct Bus {
    std::vector<double> left;
    std::vector<double> right;

    explicit Bus(std::size_t frames) : left(frames, 0.0), right(frames, 0.0) {}
    std::size_t frames() const { return left.size(); }
    void add(std::size_t i, double l, double r)
    {
        if (i < left.size()) {
            left[i] += l;
            right[i] += r;
        }
    }
};

// Where a voice goes: straight to the mix, and how much to each send.
struct Sends {
    Bus& dry;
    Bus& delay;
    Bus& reverb;
};

// Ping-pong echo: left repeats to the right and back, seconds apart.
void applyPingPongDelay(const Bus& in, Bus& out, double seconds, double feedback, double damp);

// A small hall: parallel damped combs into series all-passes per side, with
// the right side's lines slightly longer for width.
void applyReverb(const Bus& in, Bus& out, double roomSize, double damp);

struct MasterStats {
    double peakBeforeGain;
    double gain;
};

// Removes DC, rounds off the rare peaks, normalizes to peakTarget (linear),
// fades the first 20 ms in and the last fadeSeconds out (cosine).
MasterStats master(Bus& mix, double peakTarget, double fadeSeconds);

}  // namespace synth
