// WebGL cannot read the picture on screen: the frame is gone from the
// drawing buffer once the browser has shown it. So a frame the show will
// read back is copied aside, and reads of the front buffer come from that
// copy.
#pragma once

#include <cstdint>

// Just before the browser shows the frame: copies it aside.
void keepPresentedFrame(int width, int height);
// For a frame nobody will read back: gives back the storage of the copy
// kept for an earlier one.
void forgetPresentedFrame();

// Reads width x height RGB bytes, tight rows, bottom row first: from the
// frame being drawn, or (front) from the copy of the last one shown.
void readWindowPixels(bool front, int width, int height, std::uint8_t* rgb);
