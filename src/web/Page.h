// Calls from the program to its page (web/page.js): the show's state, its
// end, the way to a later moment, full screen, the screen's size.
#pragma once

// "menu", "building" or "playing".
void pageSetState(const char* state);
// The show has ended with this exit status (0 finished or Esc, 1 failure,
// 2 bad use).
void pageEnded(int status);
// A run from a later moment is on its way there (`seconds` of show time):
// the share of the frames before it played so far, from 0 to 1.
void pageReplayProgress(double share, double seconds);
// Asks the page to show the canvas full screen.
void pageFullScreen();
int pageScreenWidth();
int pageScreenHeight();
