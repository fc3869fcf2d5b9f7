// The show as a player: pause, resume and seek, for the hosts (the
// desktop's --player keys, the page's controls). Times are seconds of the
// whole show, from its first frame; all calls run on the host's thread and
// do nothing before the show's first frame.
#pragma once

#include <cstdint>

// Show time and the soundtrack stand still, and go on together.
void playerPause();
void playerResume();
bool playerPaused();
// Goes to the frame a whole run shows at `showSeconds` (clamped to the
// show); it is drawn next, also while paused, and the soundtrack follows.
void playerSeek(double showSeconds);
// Goes to the first frame of scene `index` (clamped to the scenes).
void playerSeekScene(int index);
// Where the show stands, and its whole length, in seconds.
double playerTime();
double playerLength();
// The --player keys: space, Left, Right, Home, Page Up, Page Down. True if
// `key` (a character or a HostKey) is one of them.
bool playerKey(int key);

// The show's own seek (--watch's): the frame of the run's grid drawn next is
// `frame`, exactly as a whole run draws it, also while paused.
void playerSeekFrame(std::int64_t frame);
