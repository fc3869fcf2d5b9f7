// What the driver keeps of images drawn with glDrawPixels.
#pragma once

// Mesa keeps the last four images drawn with glDrawPixels, each as a copy of
// the caller's bytes and a texture made from them (some 5 MB a picture at
// 1024 x 720), to skip the upload when the same bytes come again. The
// endings draw a changed picture every frame, so the copies only hold
// memory: this pushes them out with four one-pixel draws that write nothing
// (colour and depth writes off). Leaves the raster position at window
// (0, 0), where the endings keep it; every other GL state as it was.
void releaseDrawnPixelCopies();
