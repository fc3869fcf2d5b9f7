// Lands the show on a frame of the whole run's grid exactly as a whole run
// has it there: the scenes' state, the random generator and the clock.
#pragma once

#include <cstdint>

#include "show/ShowState.h"

// Plays the frames before `frame` without drawing them, from the start of the
// scene after the last ending that reseeds the generator before it (nothing
// before such an ending reaches past it but the generator, which the reseed
// sets from the frame's calendar), and leaves the show ready to draw `frame`.
// Scenes already started are built again first. In real time the frames are
// those of a 60-FPS fixed-step run, and real time goes on from `frame`.
void seekToFrame(ShowState& s, std::int64_t frame);
