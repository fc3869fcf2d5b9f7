// Reading back the picture on screen. Windows lets the driver discard what
// another window covers and what a swap has shown, so every frame asked to
// stay readable is copied aside just before its swap, and reads of the
// front buffer come from that copy.
#pragma once

#include <cstdint>

// Just before the swap: copies the frame about to be shown aside.
void keepPresentedFrame(int width, int height);
// Before the swap of a frame nobody will read back: gives back the storage
// of the copy kept for an earlier one.
void forgetPresentedFrame();
// Puts the kept frame back into the back buffer; false if none is kept.
bool restoreKeptFrame();

// Reads width x height RGB bytes, tight rows, bottom row first: from the
// frame being drawn, or (front) from the copy of the last one shown.
void readWindowPixels(bool front, int width, int height, std::uint8_t* rgb);
