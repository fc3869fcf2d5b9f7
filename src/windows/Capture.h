// Captures the show into a video file through ffmpeg.exe, found on the
// PATH: every presented frame is read back and streamed to its standard
// input as raw pixels; ffmpeg encodes it and muxes the soundtrack, with the
// same arguments as on Linux (desktop/CaptureArguments.h).
#pragma once

#include <string>

namespace Capture {
// Before anything is built: ffmpeg.exe on the PATH and FILE writable. False
// after one line on stderr.
bool check(const std::string& file);
}  // namespace Capture
