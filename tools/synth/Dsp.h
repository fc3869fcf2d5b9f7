// Small signal-processing pieces for the soundtrack synthesizer: oscillators,
// filters, envelopes and a seeded noise source. Everything is double precision
// and free of global state, so a render is the same on every run.
#pragma once

#include <cmath>
#include <cstdint>

namespace synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kPi = 3.14159265358979323846;

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Linear-congruential white noise in [-1, 1); each voice seeds its own, so the
// order in which voices render cannot change their sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Band-limited step correction: keeps sawtooth and pulse edges from aliasing
// into audible whistles at lead and arpeggio pitches.
inline double polyBlep(double phase, double step)
{
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

class Saw {
public:
    explicit Saw(double startPhase = 0.0) : phase_(startPhase) {}
    double next(double hz)
    {
        const double step = hz / kRate;
        const double value = 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return value;
    }

private:
    double phase_;
};

// Pulse as the difference of two saws half a duty cycle apart.
class Pulse {
public:
    explicit Pulse(double duty) : a_(0.0), b_(duty) {}
    double next(double hz) { return 0.5 * (a_.next(hz) - b_.next(hz)); }

private:
    Saw a_;
    Saw b_;
};

class Sine {
public:
    double next(double hz)
    {
        const double value = std::sin(2.0 * kPi * phase_);
        phase_ += hz / kRate;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return value;
    }

private:
    double phase_ = 0.0;
};

// Trapezoidal state-variable filter: stays stable while its cutoff is swept
// every sample, which the bass and the risers do.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double in, double cutoffHz, double q)
    {
        const double fc = std::fmin(cutoffHz, kRate * 0.45);
        const double g = std::tan(kPi * fc / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Attack, decay to sustain, release after the note's held time; t in seconds
// since the note began.
struct Adsr {
    double attack, decay, sustain, release;

    double at(double t, double held) const
    {
        auto level = [&](double u) {
            if (u < attack) return u / attack;
            u -= attack;
            return sustain + (1.0 - sustain) * std::exp(-u / decay);
        };
        if (t < held) return level(t);
        return level(held) * std::exp(-(t - held) / release);
    }
    // Seconds after the held time until the tail is inaudible (-80 dB).
    double tail() const { return release * 9.2; }
};

// Equal-power pan: -1 left, 0 centre, 1 right.
inline void panGains(double pan, double& left, double& right)
{
    const double angle = (pan + 1.0) * 0.25 * kPi;
    left = std::cos(angle);
    right = std::sin(angle);
}

}  // namespace synth
