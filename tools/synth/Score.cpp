// The arrangement, section by section. The piece is in D minor; the main
// theme runs over i-VI-III-VII (Dm Bb F C).
#include "Score.h"

#include "Instruments.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {
namespace {

// Numbers are MIDI notes, as the instruments take them; bass 38 is the D two octaves below the D
// at 62.
struct Chord {
    int bass;                 // root in the bass register
    std::array<int, 4> pad;   // voicing around middle C
    std::array<int, 4> arp;   // the arpeggio's four tones
};

const Chord Dm{38, {57, 62, 65, 69}, {62, 65, 69, 74}};
const Chord Bb{34, {58, 62, 65, 69}, {58, 62, 65, 70}};
const Chord F{41, {57, 60, 65, 69}, {60, 65, 69, 72}};
const Chord C{36, {55, 60, 64, 67}, {60, 64, 67, 72}};
const Chord Gm{43, {55, 58, 62, 67}, {58, 62, 67, 70}};
const Chord A{33, {57, 61, 64, 69}, {61, 64, 69, 73}};
const Chord Am{45, {57, 60, 64, 69}, {60, 64, 69, 72}};

const std::array<const Chord*, 4> kTheme = {&Dm, &Bb, &F, &C};
const std::array<const Chord*, 4> kGroove = {&Gm, &Dm, &Bb, &A};
const std::array<const Chord*, 4> kBreak = {&Bb, &C, &Am, &Dm};
const std::array<const Chord*, 4> kOutro = {&Dm, &Bb, &Gm, &A};

// A melody note on the sixteenth grid of one bar: start step, length in
// steps, pitch (0 is a rest).
struct Step {
    // bassSyncopated uses the same type with pitch as semitones above the root, where 0 is the
    // root and not a rest.
    int at, length, pitch;
};
using Bar = std::vector<Step>;

// The lead's theme: a question over bars 1-4, an answer over 5-8.
const std::array<Bar, 8> kMelody = {{
    {{0, 4, 74}, {4, 2, 72}, {6, 2, 69}, {8, 6, 77}, {14, 2, 76}},
    {{0, 4, 74}, {4, 4, 70}, {8, 4, 69}, {12, 4, 65}},
    {{0, 6, 72}, {6, 2, 69}, {8, 4, 72}, {12, 2, 74}, {14, 2, 76}},
    {{0, 8, 76}, {8, 4, 74}, {12, 4, 72}},
    {{0, 4, 77}, {4, 2, 76}, {6, 2, 74}, {8, 4, 81}, {12, 4, 77}},
    {{0, 6, 74}, {6, 2, 77}, {8, 8, 74}},
    {{0, 4, 72}, {4, 4, 69}, {8, 4, 72}, {12, 4, 77}},
    {{0, 12, 76}},
}};

// Indexes into Chord::arp, one per sixteenth. An arpeggio played on every second step uses the
// even places only: 0, 2, 2, 2, 0, 2, 2, 1.
const std::array<int, 16> kArpOrder = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 3, 1, 2};

// Plays patterns for one section: the pattern methods turn grid steps into seconds with at and
// steps, and render through the instruments straight into the buses. The part functions below
// choose which patterns sound in which bar. It keeps references, so the section and the buses must
// outlive it.
class Player {
public:
    Player(const Section& s, Sends& out) : s_(s), out_(out) {}

    // Whole bars of four beats: 18 beats make 4 bars with 2 spare, which fill covers.
    int bars() const { return s_.beats / 4; }
    int spareBeats() const { return s_.beats % 4; }
    // Seconds of the given sixteenth step, counted from the section start.
    double at(int bar, double step) const { return s_.start + (bar * 16 + step) * s_.beat / 4.0; }
    double steps(double n) const { return n * s_.beat / 4.0; }

    void pad(int bar, const Chord& c, double brightness, double velocity, int barsHeld = 1)
    {
        const double held = steps(16.0 * barsHeld) - 0.05;
        for (int i = 0; i < 4; ++i)
            playPad(out_, {at(bar, 0), held, double(c.pad[i]), velocity, -0.4 + 0.27 * i}, brightness);
    }
    void arp(int bar, const Chord& c, double brightness, double velocity, int every = 1)
    {
        for (int k = 0; k < 16; k += every) {
            const double accent = (k % 4 == 0) ? 1.0 : 0.75;
            const double pan = (k % 2 == 0) ? -0.35 : 0.35;
            playPluck(out_, {at(bar, k), steps(every) * 0.6, double(c.arp[kArpOrder[k]]), velocity * accent, pan},
                      brightness);
        }
    }
    void bassLong(int bar, const Chord& c, double velocity)
    {
        playBass(out_, {at(bar, 0), steps(16) - 0.08, double(c.bass), velocity, 0.0});
    }
    void bassEighths(int bar, const Chord& c, double velocity)
    {
        const std::array<int, 8> offset = {0, 0, 12, 0, 0, 7, 12, 0};
        for (int k = 0; k < 8; ++k)
            playBass(out_, {at(bar, 2 * k), steps(1.6), double(c.bass + offset[k]),
                            velocity * (k % 2 == 0 ? 1.0 : 0.8), 0.0});
    }
    void bassSyncopated(int bar, const Chord& c, double velocity)
    {
        const std::array<Step, 7> line = {{{0, 2, 0}, {3, 1, 0}, {6, 2, 12}, {8, 1, 0},
                                            {10, 1, 7}, {11, 2, 0}, {14, 2, 10}}};
        for (const Step& n : line)
            playBass(out_, {at(bar, n.at), steps(n.length) * 0.85, double(c.bass + n.pitch), velocity, 0.0});
    }
    void lead(int bar, const Bar& melody, double velocity, int transpose = 0)
    {
        for (const Step& n : melody)
            if (n.pitch > 0)
                playLead(out_, {at(bar, n.at), steps(n.length) * 0.92, double(n.pitch + transpose), velocity, 0.1});
    }
    void bells(int bar, const Chord& c, double velocity)
    {
        const std::array<int, 4> order = {3, 1, 2, 0};
        // Steps 2, 6, 10 and 14, between the beats and an octave above the arpeggio. The held time
        // is 0 because playBell doesn't read it.
        for (int k = 0; k < 4; ++k)
            playBell(out_, {at(bar, 4 * k + 2), 0.0, double(c.arp[order[k]] + 12), velocity, k % 2 ? 0.5 : -0.5});
    }
    void fourOnTheFloor(int bar, double velocity)
    {
        for (int k = 0; k < 16; k += 4) playKick(out_, at(bar, k), velocity);
    }
    void backbeat(int bar, double velocity, bool clap)
    {
        // Steps 4 and 12 are the second and fourth beat. Each hit asks for its own seed, otherwise
        // the noise would be the same each time.
        playSnare(out_, at(bar, 4), velocity, seed());
        playSnare(out_, at(bar, 12), velocity, seed());
        if (clap) {
            playClap(out_, at(bar, 4), velocity * 0.7, seed());
            playClap(out_, at(bar, 12), velocity * 0.7, seed());
        }
    }
    void hats(int bar, double velocity, int every, bool openOffbeats)
    {
        for (int k = 0; k < 16; k += every) {
            const bool offbeat = (k % 4 == 2);
            // On sixteenths each beat goes 0.8, 0.55, 1.0, 0.55: the offbeat is the loudest.
            const double accent = (k % 4 == 0) ? 0.8 : offbeat ? 1.0 : 0.55;
            playHat(out_, at(bar, k), velocity * accent, openOffbeats && offbeat, seed());
        }
    }
    void grooveDrums(int bar, double velocity)
    {
        for (int k : {0, 6, 10}) playKick(out_, at(bar, k), velocity);
        playClap(out_, at(bar, 4), velocity * 0.9, seed());
        playClap(out_, at(bar, 12), velocity * 0.9, seed());
        hats(bar, velocity, 2, true);
    }
    // Sixteenth snare hits over the beats left after the last whole bar,
    // growing louder into the next section.
    void fill(double fromVelocity, double toVelocity)
    {
        // No spare beats means no hits. With two there are eight, and a rise from 0.5 to 1.0 adds
        // about 0.07 a hit.
        const int hits = 4 * spareBeats();
        for (int k = 0; k < hits; ++k) {
            const double x = hits > 1 ? double(k) / (hits - 1) : 1.0;
            playSnare(out_, at(bars(), k), fromVelocity + (toVelocity - fromVelocity) * x, seed());
        }
    }
    void crash(double velocity) { playCrash(out_, s_.start, velocity, seed()); }
    // A noise sweep over the last barsBefore whole bars and the spare beats.
    void riser(int barsBefore, double velocity)
    {
        // With 18 beats and barsBefore 2, it starts at bar 2, on beat 8, and lasts 10 beats to the
        // section's end.
        const double from = at(bars() - barsBefore, 0);
        playRiser(out_, from, s_.end - from, velocity, seed());
    }

private:
    // The counter sets hits within a section apart, the start time sets sections apart, and
    // unsigned overflow just wraps. Both repeat from run to run, so the render does too; an added
    // hit changes the noise of those after it in the section.
    std::uint32_t seed() { return counter_++ + 977u * static_cast<std::uint32_t>(s_.start * 100.0); }

    const Section& s_;
    Sends& out_;
    std::uint32_t counter_ = 1;
};

// Linear from a to b and flat outside: ramp(4, 0, 8, 0.15, 0.7) is 0.425. The two early returns
// also cover equal from and to, so the division is not reached with zero.
double ramp(int bar, int from, int to, double a, double b)
{
    if (bar <= from) return a;
    if (bar >= to) return b;
    return a + (b - a) * double(bar - from) / double(to - from);
}

// Opening: the pad alone, then the arpeggio, bass, hats and kick join.
void intro(Player& p)
{
    // Layers enter by bar number. The long bass stops at bar 8, where the eighths take over with
    // the kick; a section with fewer bars just ends before the later layers.
    for (int bar = 0; bar < p.bars(); ++bar) {
        const Chord& c = *kTheme[bar % 4];
        p.pad(bar, c, ramp(bar, 0, 8, 0.15, 0.7), 0.9);
        if (bar < 4) p.bells(bar, c, 0.5);
        if (bar >= 2) p.arp(bar, c, ramp(bar, 2, 10, 0.1, 0.7), ramp(bar, 2, 5, 0.4, 0.8));
        if (bar >= 4 && bar < 8) p.bassLong(bar, c, 0.7);
        if (bar >= 8) p.bassEighths(bar, c, 0.85);
        if (bar >= 6) p.hats(bar, ramp(bar, 6, 9, 0.5, 0.9), 2, false);
        if (bar >= 8) p.fourOnTheFloor(bar, 0.9);
    }
    p.fill(0.5, 1.0);
    p.riser(2, 0.8);
}

// Title: the full band and the theme, twice.
void theme(Player& p)
{
    p.crash(1.0);
    for (int bar = 0; bar < p.bars(); ++bar) {
        const Chord& c = *kTheme[bar % 4];
        p.pad(bar, c, 0.8, 0.8);
        p.arp(bar, c, 0.7, 0.75);
        p.bassEighths(bar, c, 1.0);
        p.fourOnTheFloor(bar, 1.0);
        p.backbeat(bar, 0.9, false);
        p.hats(bar, 0.9, 1, false);
        // The melody is eight bars long, so it spans the four chords twice.
        p.lead(bar, kMelody[bar % 8], 1.0);
        if (bar == 8) p.crash(0.8);
    }
    p.fill(0.6, 1.0);
    p.riser(2, 0.9);
}

// Fractal and credits: no drums, the arpeggio's filter opens over the bars.
void breakdown(Player& p)
{
    p.crash(0.9);
    for (int bar = 0; bar < p.bars(); ++bar) {
        const Chord& c = *kBreak[bar % 4];
        p.pad(bar, c, 0.45, 1.0);
        // The ramp is tied to the bar count, so with two bars or more the filter reaches 0.9
        // exactly in the last one.
        p.arp(bar, c, ramp(bar, 0, p.bars() - 1, 0.08, 0.9), 0.85);
        p.bassLong(bar, c, 0.6);
        if (bar % 2 == 1) p.bells(bar, c, 0.6);
        if (bar >= p.bars() - 2) p.hats(bar, 0.6, 1, false);
    }
    p.fill(0.3, 1.0);
    p.riser(3, 1.0);
}

// Cellular: a syncopated groove over Gm Dm Bb A, bells instead of the lead.
void groove(Player& p)
{
    p.crash(1.0);
    for (int bar = 0; bar < p.bars(); ++bar) {
        const Chord& c = *kGroove[bar % 4];
        p.pad(bar, c, 0.6, 0.7);
        p.arp(bar, c, 0.55, 0.7);
        p.bassSyncopated(bar, c, 1.0);
        p.grooveDrums(bar, 1.0);
        p.bells(bar, c, 0.7);
    }
    p.fill(0.6, 1.0);
    p.riser(2, 0.8);
}

// Greetings: the theme again at full strength, with bells above it.
void climax(Player& p)
{
    p.crash(1.0);
    for (int bar = 0; bar < p.bars(); ++bar) {
        const Chord& c = *kTheme[bar % 4];
        p.pad(bar, c, 1.0, 0.85);
        p.arp(bar, c, 0.85, 0.8);
        p.bassEighths(bar, c, 1.0);
        p.fourOnTheFloor(bar, 1.0);
        p.backbeat(bar, 1.0, true);
        p.hats(bar, 1.0, 1, true);
        p.lead(bar, kMelody[bar % 8], 1.0);
        if (bar >= 8) p.bells(bar, c, 0.55);
        if (bar > 0 && bar % 4 == 0) p.crash(0.7);
    }
    p.fill(0.6, 1.0);
    p.riser(2, 0.8);
}

// H-tree: the band thins out, the theme's opening returns, and everything
// rests on D minor while the show fades.
void outro(Player& p)
{
    p.crash(0.9);
    // These bars follow the chords of kOutro: 74 and 70 belong to Gm, and the 73 held over A leads
    // back to D minor.
    const std::array<Bar, 4> reprise = {{kMelody[0], kMelody[1], {{0, 8, 74}, {8, 8, 70}}, {{0, 16, 73}}}};
    const int last = p.bars() - 1;
    for (int bar = 0; bar < p.bars(); ++bar) {
        const bool final = bar == last;
        const Chord& c = final ? Dm : *kOutro[bar % 4];
        p.pad(bar, c, ramp(bar, 0, last, 0.8, 0.3), 0.9, final ? 2 : 1);
        // From bar 4 on the arpeggio plays half as many notes, and it is silent in the last bar.
        if (bar < last) p.arp(bar, c, ramp(bar, 0, last, 0.7, 0.2), 0.7, bar < 4 ? 1 : 2);
        p.bassLong(bar, c, ramp(bar, 0, last, 0.9, 0.5));
        if (bar < 4) p.lead(bar, reprise[bar], 0.85);
        if (bar >= 4) p.bells(bar, c, 0.45);
        if (bar < 2) {
            p.fourOnTheFloor(bar, 0.8);
            p.hats(bar, 0.7, 2, false);
        }
    }
}

}  // namespace

std::vector<Section> makeSections(const std::vector<double>& starts, double showEnd)
{
    std::vector<Section> sections;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double end = i + 1 < starts.size() ? starts[i + 1] : showEnd;
        const double length = end - starts[i];
        // The beat is bent to fit: 9.2 s at 0.5 s a beat is 18.4, rounded to 18, so a beat lasts
        // about 0.511 s and the last one ends where the next section begins. Sections must last at
        // least a quarter second, as beats is the divisor.
        const int beats = static_cast<int>(std::lround(length / 0.5));
        sections.push_back({starts[i], end, beats, length / beats});
    }
    return sections;
}

void performScore(const std::vector<Section>& sections, Sends& out)
{
    // Parts are matched to sections by position, so the order here must be that of the starts
    // given to makeSections. Fewer sections leave the later parts out, and those beyond the sixth
    // get no music from here.
    void (*const parts[])(Player&) = {intro, theme, breakdown, groove, climax, outro};
    for (std::size_t i = 0; i < sections.size() && i < 6; ++i) {
        // A new Player restarts the seed counter, so an added hit in one section leaves the noise
        // of the others alone.
        Player player(sections[i], out);
        parts[i](player);
    }
}

}  // namespace synth
