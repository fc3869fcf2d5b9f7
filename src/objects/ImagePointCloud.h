// The bright pixels of a picture as a cloud of coloured points, centred on
// the bright part and scaled by the window size. Pure; ImageFG uploads it.
#pragma once

#include <vector>

#include "textures/JpegImage.h"

// A pixel is bright when R + G + B >= 50.
inline constexpr int kBrightPixelSum = 50;

// Nine floats per bright pixel, in scan order: x, y, -1.5, 0, 0, -1, r, g, b.
// One image pixel is 1/windowWidth across and 1/windowHeight high; row 0 of
// the picture is at the top. A grey image uses its sample as R, G and B.
std::vector<float> brightPixelCloud(const JpegImage& image, int windowWidth, int windowHeight);
