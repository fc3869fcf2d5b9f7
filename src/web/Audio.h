// The soundtrack started before the show's first frame, so that the first
// frame can wait until the music can play (web/SoundtrackClock.h).
#pragma once

// Starts the soundtrack at `seconds` into it now; the show's own start at its
// first frame (hostAudioStart) then keeps it playing rather than starting it
// again.
void startSoundtrackAhead(double seconds);
