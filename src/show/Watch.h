// --watch: the data files the show read, taken in again when they are saved.
#pragma once

#include "show/ShowState.h"

// Once a frame callback, paused or not, before anything is drawn: hands the
// host the files read since the last call, then takes in those saved since.
// A shader file: every program alive built from it is built again (a
// failure is printed and the old program goes on). A picture or the glyph
// file: the scenes whose builds read it are built again, the one playing by
// a seek to the moment. Paused, the frame on screen is then drawn again;
// playing, the next frame shows the change. One console line per reload.
void reloadSavedFiles(ShowState& s);
