// In real time the soundtrack's position is the show's clock whenever the
// music plays: the picture waits for it, follows it through stalls, and
// after a hidden tab lands where the music has got to.
#pragma once

// Before each frame: puts the show's clock where the music is.
void followSoundtrack();
// After each frame: the time between frames tells a hidden tab.
void soundtrackFrameEnded();
