// Note renderers of the soundtrack synthesizer.
#include "Instruments.h"

#include "Dsp.h"

#include <cmath>
#include <cstddef>

namespace synth {
namespace {

std::size_t frameAt(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// Adds one mono voice sample to the three buses with pan and send levels.
struct Voice {
    Sends& out;
    double gainL, gainR, delaySend, reverbSend;

    Voice(Sends& o, double pan, double delay, double reverb) : out(o), delaySend(delay), reverbSend(reverb)
    {
        // Done once per voice, as pan is fixed for the note; at pan 0 both gains are about 0.707.
        panGains(pan, gainL, gainR);
    }
    void put(std::size_t i, double s) const
    {
        // Bus::add drops frames past the end of the bus, so a tail may outrun the piece.
        out.dry.add(i, s * gainL, s * gainR);
        if (delaySend > 0.0) out.delay.add(i, s * gainL * delaySend, s * gainR * delaySend);
        if (reverbSend > 0.0) out.reverb.add(i, s * gainL * reverbSend, s * gainR * reverbSend);
    }
};

}  // namespace

// A saw through a closing low-pass, with a plain sine at the same pitch under it. Velocity sets
// the loudness and also how far the filter opens.
void playBass(Sends& out, const Note& n)
{
    const Adsr amp{0.004, 0.3, 0.8, 0.05};
    const double hz = midiToHz(n.pitch);
    Saw saw;
    Sine sub;
    Svf filter;
    const Voice voice(out, 0.0, 0.0, 0.02);
    const std::size_t first = frameAt(n.start);
    // The release tail is part of the count: 0.05 * 9.2 = 0.46 s past the held time. Stopping at
    // the held time would cut the note with a click.
    const std::size_t count = frameAt(n.held + amp.tail());
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        // At velocity 1 the cutoff starts at 1560 Hz and has fallen to about 675 Hz after 0.12 s.
        const double cutoff = 160.0 + 1400.0 * n.velocity * std::exp(-t / 0.12);
        const double body = filter.process(saw.next(hz), cutoff, 1.1).low;
        voice.put(first + k, (0.55 * body + 0.5 * sub.next(hz)) * amp.at(t, n.held) * n.velocity * 0.5);
    }
}

void playPad(Sends& out, const Note& n, double brightness)
{
    const Adsr amp{0.9, 1.5, 0.85, 1.4};
    // In semitones: the outer saws sit 9 cents below and 8 above the note, which makes them beat
    // slowly against the middle one.
    const double detune[3] = {-0.09, 0.0, 0.08};
    const double spread[3] = {-0.7, n.pan, 0.7};
    const std::size_t first = frameAt(n.start);
    const std::size_t count = frameAt(n.held + amp.tail());
    // Each saw is rendered over the same frames and sums in the buses. It has its own filter,
    // because a filter's state belongs to one signal.
    for (int v = 0; v < 3; ++v) {
        const double hz = midiToHz(n.pitch + detune[v]);
        Saw saw(0.31 * v);
        Svf filter;
        const Voice voice(out, spread[v], 0.0, 0.45);
        for (std::size_t k = 0; k < count; ++k) {
            const double t = k / kRate;
            // Runs on the time of the piece, not of the note, so notes struck at different moments
            // share one slow sweep. At brightness 1 the cutoff moves between 1400 and 2000 Hz.
            const double wobble = 0.5 + 0.5 * std::sin(2.0 * kPi * 0.23 * (n.start + t) + v);
            const double cutoff = 500.0 + brightness * (900.0 + 600.0 * wobble);
            const double s = filter.process(saw.next(hz), cutoff, 0.8).low;
            voice.put(first + k, s * amp.at(t, n.held) * n.velocity * 0.09);
        }
    }
}

void playPluck(Sends& out, const Note& n, double brightness)
{
    const Adsr amp{0.002, 0.18, 0.0, 0.1};
    const double hz = midiToHz(n.pitch);
    Pulse osc(0.3);
    Svf filter;
    const Voice voice(out, n.pan, 0.35, 0.15);
    const std::size_t first = frameAt(n.start);
    // The length is fixed. With zero sustain the level is down to about 0.02 by then even while
    // the key is held.
    const std::size_t count = frameAt(0.7);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        const double cutoff = 300.0 + brightness * 4200.0 * std::exp(-t / 0.09);
        const double s = filter.process(osc.next(hz), cutoff, 1.6).low;
        voice.put(first + k, s * amp.at(t, n.held) * n.velocity * 0.22);
    }
}

void playLead(Sends& out, const Note& n)
{
    const Adsr amp{0.02, 0.4, 0.75, 0.18};
    Saw a(0.0), b(0.5);
    Svf filter;
    const Voice voice(out, n.pan, 0.25, 0.3);
    const std::size_t first = frameAt(n.start);
    const std::size_t count = frameAt(n.held + amp.tail());
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        // Vibrato fades in after the attack, as a player would add it.
        const double depth = 0.12 * std::fmin(1.0, std::fmax(0.0, (t - 0.25) / 0.4));
        // Depth is in semitones: none until 0.25 s, 0.06 at 0.45 s and the full 0.12 from 0.65 s.
        const double bend = depth * std::sin(2.0 * kPi * 5.4 * t);
        const double osc = a.next(midiToHz(n.pitch + bend - 0.05)) + b.next(midiToHz(n.pitch + bend + 0.05));
        const double cutoff = 1400.0 + 2200.0 * std::exp(-t / 0.3);
        const double s = filter.process(osc, cutoff, 0.9).low;
        voice.put(first + k, s * amp.at(t, n.held) * n.velocity * 0.12);
    }
}

// Frequency modulation: one sine bends the frequency of another, and as the index decays the tone
// goes from metallic to nearly a plain sine. n.held isn't used; the bell rings for a fixed 2.5 s.
void playBell(Sends& out, const Note& n)
{
    const double hz = midiToHz(n.pitch);
    Sine carrier, modulator;
    const Voice voice(out, n.pan, 0.3, 0.5);
    const std::size_t first = frameAt(n.start);
    const std::size_t count = frameAt(2.5);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        const double index = 2.2 * std::exp(-t / 0.25);
        // The swing is index times hz, so hz + m is negative at times while index is above 1.
        // Sine's phase then runs backwards, which std::sin takes as it comes.
        const double m = modulator.next(hz * 3.5) * index * hz;
        const double env = std::exp(-t / 0.7) * std::fmin(1.0, t / 0.002);
        voice.put(first + k, carrier.next(hz + m) * env * n.velocity * 0.1);
    }
}

void playKick(Sends& out, double start, double velocity)
{
    Sine body;
    const Voice voice(out, 0.0, 0.0, 0.0);
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(0.5);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        // Falls from 178 Hz towards 48 Hz. Sine adds up its phase, so the sweep leaves no jumps in
        // the wave.
        const double hz = 48.0 + 130.0 * std::exp(-t / 0.035);
        const double env = std::exp(-t / 0.28) * std::fmin(1.0, t / 0.001);
        const double s = std::tanh(1.6 * body.next(hz)) * env;
        voice.put(first + k, s * velocity * 0.6);
    }
}

void playSnare(Sends& out, double start, double velocity, std::uint32_t seed)
{
    Sine tone;
    Noise noise(seed);
    Svf filter;
    const Voice voice(out, 0.05, 0.0, 0.25);
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(0.45);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        const double body = tone.next(190.0 - 30.0 * std::fmin(1.0, t / 0.05)) * std::exp(-t / 0.06);
        const double rattle = filter.process(noise.next(), 2600.0, 0.7).band * std::exp(-t / 0.14);
        voice.put(first + k, (0.45 * body + 0.9 * rattle) * velocity * 0.5);
    }
}

void playClap(Sends& out, double start, double velocity, std::uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    const Voice voice(out, -0.1, 0.0, 0.35);
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(0.4);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        // Three quick slaps, then the tail.
        double env = std::exp(-t / 0.12);
        // The slaps start 11 ms apart and last 10 ms each, so at most one adds to the envelope at
        // a time: at t = 0 env is 1 + 1 = 2.
        for (double slap : {0.0, 0.011, 0.022})
            if (t >= slap && t < slap + 0.01) env += std::exp(-(t - slap) / 0.004);
        const double s = filter.process(noise.next(), 1300.0, 1.2).band;
        voice.put(first + k, s * env * velocity * 0.55);
    }
}

void playHat(Sends& out, double start, double velocity, bool open, std::uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    const Voice voice(out, 0.3, 0.0, 0.05);
    const double decay = open ? 0.16 : 0.035;
    const std::size_t first = frameAt(start);
    // Eight time constants leave about 0.0003 of the level: 1.28 s when open, 0.28 s when closed.
    const std::size_t count = frameAt(decay * 8.0);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        const double s = filter.process(noise.next(), 7500.0, 0.8).high;
        voice.put(first + k, s * std::exp(-t / decay) * velocity * 0.16);
    }
}

void playCrash(Sends& out, double start, double velocity, std::uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    const Voice voice(out, -0.25, 0.0, 0.3);
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(3.0);
    for (std::size_t k = 0; k < count; ++k) {
        const double t = k / kRate;
        const double s = filter.process(noise.next(), 5200.0, 0.6).high;
        voice.put(first + k, s * std::exp(-t / 0.9) * velocity * 0.2);
    }
}

void playRiser(Sends& out, double start, double length, double velocity, std::uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    const Voice voice(out, 0.0, 0.0, 0.4);
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(length);
    for (std::size_t k = 0; k < count; ++k) {
        // x runs from 0 up to just under 1. A count of zero skips the loop, so there is no
        // division by it.
        const double x = static_cast<double>(k) / count;
        // Equal times cover equal musical intervals: 300 Hz at the start, about 1643 Hz halfway,
        // near 9000 Hz at the end.
        const double cutoff = 300.0 * std::pow(30.0, x);
        const double s = filter.process(noise.next(), cutoff, 3.0).band;
        // No release: the level grows with the square of x and stops at its highest.
        voice.put(first + k, s * x * x * velocity * 0.35);
    }
}

}  // namespace synth
