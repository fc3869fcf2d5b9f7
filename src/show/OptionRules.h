// The show's options, one rule each: the value's check and what it sets in
// Options. Every host's reader goes through them (the desktop's command
// line, the browser's URL parameters), so a value means the same, and is
// refused with the same reason, everywhere.
#pragma once

#include <string>

#include "show/Options.h"

// The largest window width or height anyone may ask for.
inline constexpr int kMaxWindowSide = 16384;

// Checks `value` for option `name` (without dashes) and applies it:
//   mode        1, 2 or 3
//   fixed-step  frames per second, above 0 and at most 10000
//   until       seconds of show time, a non-negative decimal number, or
//               SCENE@SECONDS, a moment of the show (SECONDS of SCENE's own
//               time, its ending included)
//   shot        [SCENE@]SECONDS:FILE.png; each adds one shot
//   stats       no value (it is ignored)
//   capture     FILE ending in one of the capture's endings
//   size        WxH, W and H from 1 to kMaxWindowSide
//   from        a scene index, or a moment SCENE@SECONDS
//   t           seconds of show time to start at, a non-negative decimal
//               number (the page's t=, in place of from)
//   player      no value: keys pause, resume and seek
//   watch       no value: the data files read are reloaded when saved;
//               sets player too
// Scene indices (from, shot's SCENE@) run from 0 to sceneCount - 1.
// False, with `error` set to a one-line reason that does not name the
// option, on bad input or an unknown name; `options` is then unchanged.
bool applyOption(Options& options, int sceneCount, const std::string& name, const std::string& value,
                 std::string& error);

// The options together, once every one is applied, so the order they were
// given in does not matter: a shot of a scene before the first one played
// (from) can never be taken, a run cannot end before it starts, and a
// capture has no player's keys. False, with `name` set to the option at fault
// (without dashes) and `error` to a one-line reason as applyOption's.
bool checkOptionsTogether(const Options& options, std::string& name, std::string& error);

// The capture's endings for messages and help: ".mp4, .mkv or .webm".
std::string captureEndingsText();
