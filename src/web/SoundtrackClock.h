// In real time the soundtrack's position is the show's clock whenever the
// music plays: the first frame waits until the music can play, the clock
// stands still while the music waits for its data, follows it through
// stalls, and after a hidden tab lands where the music has got to.
#pragma once

// True while the soundtrack is meant to play but cannot go on (it seeks, or
// too little of it has arrived): the show's first frame waits for it. False
// without sound, or when the browser refused it or it failed.
bool soundtrackWaits();
// Before the first frame of a run from a later moment: the clock goes on
// from where the music has got to since it started there.
void startAtSoundtrack();
// Before each frame: puts the show's clock where the music is.
void followSoundtrack();
// After each frame: the time between frames tells a hidden tab.
void soundtrackFrameEnded();
