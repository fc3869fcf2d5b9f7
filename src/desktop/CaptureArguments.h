// What ffmpeg is told for a capture: its arguments, and where the first
// frame lies. Pure functions, the same for every host that runs ffmpeg.
#pragma once

#include <string>
#include <vector>

// Set and not empty, this environment variable makes captures lossless:
// decoded, they give back the frames byte for byte (tests compare captures
// made in pieces with one made whole).
inline constexpr const char* kLosslessVariable = "VELMORANTE_CAPTURE_LOSSLESS";

// The first frame of the fps grid (0, 1/fps, 2/fps, ... seconds of show) at
// or after `moment`: where a run started at that moment shows its first frame.
double firstFrameSeconds(double moment, double fps);

// ffmpeg's argument vector for a capture (argv[0] is "ffmpeg"): raw RGB
// frames on standard input, H.264 in .mp4 / .mkv or VP9 in .webm, the
// soundtrack (if audioFile is not empty) from the first frame at or after
// audioOffset seconds on, cut to the video's length; odd sizes are padded by
// one black row or column, as the encoders need even ones. cores: the
// machine's (0: unknown), which the H.264 encoder's settings depend on.
// lossless: RGB H.264 at quantizer 0, or lossless VP9, in place of the
// compact settings.
std::vector<std::string> ffmpegArguments(const std::string& file, int width, int height, double fps,
                                         const std::string& audioFile, double audioOffset = 0.0,
                                         unsigned cores = 0, bool lossless = false);
