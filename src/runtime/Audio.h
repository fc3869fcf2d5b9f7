// The soundtrack: a small audio layer over SDL2_mixer with the six
// operations the show needs. Every failure leaves the show running silently.
#pragma once

#include <cstdint>

// 0 = no stream (creation failed or never happened).
using AudioStream = std::uint32_t;

// Opens the default output device at 44 100 Hz, 16-bit stereo.
void audioInit();
// A stream of the whole file, not yet playing; 0 on any failure.
AudioStream audioStreamCreateFile(const char* path);
// Plays the stream once from the start.
void audioChannelPlay(AudioStream stream);
// Moves a playing stream to `seconds` from the start of the track; the
// position keeps counting from the start of the track.
void audioChannelSeek(AudioStream stream, double seconds);
// Bytes played so far as 16-bit stereo at 44 100 Hz (seconds x 176 400);
// 0 for an invalid stream.
std::uint64_t audioChannelGetPosition(AudioStream stream);
// Releases the stream and the output device.
void audioFree();
