// Where a scene begins in the show, for a run that starts part-way (--from):
// every scene before it plays its time and then its ending.
#pragma once

#include <ostream>

#include "scenes/SceneEntry.h"

// Seconds from the start of the show to the start of scene `index`, from the
// scenes' play times and endings; an index past the last scene gives the
// whole show's length.
double sceneStartInShow(const SceneList& scenes, int index);
// The show's length: every scene's play time and ending.
double showLength(const SceneList& scenes);
// One line per scene: its index, start and length with its ending, in
// seconds ("0 0 22.51"); with `fps` above 0, then the number of its first
// frame on that fixed step's frame grid ("1 22.51 32.01 1352" at 60), which
// is where a capture from the scene's start lies in the soundtrack.
void printTimeline(std::ostream& out, const SceneList& scenes, double fps = 0.0);
