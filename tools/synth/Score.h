// The soundtrack's arrangement: six sections that begin where the show's
// scenes begin, each with a whole number of beats near 120 BPM.
#pragma once

#include "Mixer.h"

#include <vector>

namespace synth {

struct Section {
    double start;    // seconds
    double end;      // seconds
    int beats;       // whole beats that fit between start and end
    double beat;     // seconds per beat, so that beats * beat == end - start
};

// Sections from the scene start times and the show's end; the tempo of each
// is nudged (within a few percent of 120 BPM) so its beats fill it exactly.
std::vector<Section> makeSections(const std::vector<double>& starts, double showEnd);

// Plays the whole piece into the buses.
void performScore(const std::vector<Section>& sections, Sends& out);

}  // namespace synth
