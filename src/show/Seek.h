// Lands the show on a frame of the whole run's grid exactly as a whole run
// has it there: the scenes' state, the random generator and the clock.
#pragma once

#include <cstdint>

#include "base/Clock.h"

#include "show/ShowState.h"

// Plays the frames before `frame` without drawing them, from the start of the
// scene after the last ending that reseeds the generator before it (nothing
// before such an ending reaches past it but the generator, which the reseed
// sets from the frame's calendar), and leaves the show ready to draw `frame`.
// Scenes already started are built again first. In real time the frames are
// those of a 60-FPS fixed-step run, and real time goes on from `frame`.
void seekToFrame(ShowState& s, std::int64_t frame);

// The same seek in parts, for a caller that has other work between them:
// beginSeek builds and starts what the seek plays from, then each
// continueSeek plays frames until `wallDeadline` (wallSeconds) has passed,
// and returns true once the show stands where seekToFrame leaves it. How the
// frames are split changes nothing of what they are.
struct SeekInParts {
    std::int64_t from = 0;    // the first frame played
    std::int64_t target = 0;  // the frame drawn next when done
    int scene = 0;            // the scene drawn in the target
    std::int64_t pictureFrame = -1;  // see pictureFrame in Seek.cpp
    bool handOver = false;
    bool realTime = false;
    bool wasPaused = false;
    TimePoint before = 0;     // the real clock's reading when the seek began
    bool done = false;
};
SeekInParts beginSeek(ShowState& s, std::int64_t frame);
bool continueSeek(ShowState& s, SeekInParts& seek, double wallDeadline);
// The share of the frames before the target played so far, from 0 to 1.
double seekShare(const SeekInParts& seek);
