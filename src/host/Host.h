// The host the show runs in: its window and main loop, the keys, the
// soundtrack, the video capture, the read-back of the window's pixels and
// the way out. Each platform has one backend folder (desktop,
// web, windows) that implements every call here, and with them the platform's
// GL forms (gpu/Draw.h), the worker (base/Background.h), the allocator's
// trims (base/IdleMemory.h) and the JPEG decoder (decodeJpeg in
// textures/JpegImage.h): the rest of the code reaches its platform only
// through these. Everything runs on the host's one thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the show gives the host to call back, all on the host's thread.
struct HostCallbacks {
    // One step of the build, with the window's GL context current; called
    // until it returns false, before the first frame. The host may show the
    // console's progress between steps.
    bool (*buildStep)();
    // Draws one frame and presents it (hostPresent) unless the show ends in
    // it. False when there was nothing to show (the show is paused, with no
    // overlay fading over its frame): the host may wait a little before the
    // next call.
    bool (*frame)();
    // A key pressed in the window: its character (27 for Esc), or a HostKey.
    void (*key)(int key);
    // The orderly end with this exit status, asked for by the host (the
    // window closed by the user, a stop signal); does not return.
    void (*end)(int status);
};

// The keys that have no character, above every character's code.
enum HostKey : int {
    kHostKeyLeft = 0x100,
    kHostKeyRight,
    kHostKeyHome,
    kHostKeyPageUp,
    kHostKeyPageDown,
};

// The window the show asks for.
struct HostWindowRequest {
    int mode = 0;    // 1 full screen, 2 1024x720, 3 640x480; 0: the host offers its menu
    int width = 0;   // > 0: a window of width x height in place of the mode's
    int height = 0;
};

// Offers the display-mode menu unless the request names the mode, opens the
// window or full screen for it with a GL context, runs the build steps and
// then calls `frame` as often as the host can, `key` for each key. Returns
// only when the window could not be opened (the exit status, after one line
// on stderr), or on hosts whose loop goes on after main has returned.
int hostRun(const HostWindowRequest& window, const HostCallbacks& show);

// The window's drawable size in pixels now.
int hostWindowWidth();
int hostWindowHeight();

// Shows the frame just drawn; with `keepCopy` it stays readable as the front
// buffer (HostBuffer::Front) while the next frame is drawn; without it (and
// without an overlay) the host may give back what it kept for earlier
// frames. With an `overlay`, the host keeps that copy in any case, then
// calls `overlay` to draw over the frame, then shows it: what the overlay
// drew is seen, but never read back as the front buffer. A host with no use
// for overlays (the browser's page) may leave it uncalled.
void hostPresent(bool keepCopy, void (*overlay)() = nullptr);
// Shows the frame last presented again, from its kept copy, with `overlay`
// drawing over it as in hostPresent. False, showing nothing, without a kept
// copy or where overlays are left undrawn.
bool hostPresentKept(void (*overlay)());

enum class HostBuffer {
    Back,   // the frame being drawn, before hostPresent
    Front,  // the frame last presented
};
// Reads width x height pixels from the window's lower left corner as RGB
// bytes, tight rows, bottom row first.
void hostReadPixels(HostBuffer buffer, int width, int height, std::uint8_t* rgb);

// The soundtrack's file, in the working directory (beside the page in a
// browser).
inline constexpr const char* kSoundtrackFile = "Velmorante.mp3";

// Starts playing the soundtrack `file` from `seconds` into it. Any failure
// leaves the show silent.
void hostAudioStart(const char* file, double seconds);
// Where the soundtrack is, counted from its start in bytes of 16-bit stereo
// at 44 100 Hz (seconds x 176 400); 0 while nothing plays.
std::uint64_t hostAudioPosition();
// Holds the soundtrack where it is, and lets it go on from there.
void hostAudioPause();
void hostAudioResume();
// Moves the soundtrack to `seconds` into it, paused or playing as it was.
void hostAudioSeek(double seconds);
// Stops the soundtrack and releases the audio output.
void hostAudioStop();

// The file name endings a capture can be written to (any case): H.264 in
// MP4 or Matroska, VP9 in WebM.
inline constexpr const char* kCaptureMp4 = ".mp4";
inline constexpr const char* kCaptureMkv = ".mkv";
inline constexpr const char* kCaptureWebm = ".webm";
inline constexpr std::array<const char*, 3> kCaptureExtensions = {kCaptureMp4, kCaptureMkv, kCaptureWebm};

// Before anything is built: whether this host can encode the show into
// `file` (an encoder at hand, the file writable). False after one line on
// stderr.
bool hostCanCapture(const std::string& file);

// Starts encoding the presented frames of width x height, drawn at `fps`
// frames per second, into `file`, with the soundtrack from `showOffset`
// seconds on (where the first frame lies in the show); `totalSeconds` of
// show time are expected. False after one line on stderr.
bool hostCaptureBegin(const std::string& file, int width, int height, double fps, double showOffset,
                      double totalSeconds);
// Takes the frame just drawn (before hostPresent) at `showSeconds` of show
// time. False once the encoder has failed.
bool hostCaptureFrame(double showSeconds);
// Finishes the capture, if one was begun, and reports it. False if it failed.
bool hostCaptureEnd();

// --watch: the data files the show read, seen when they are saved. Nothing
// is set up before the first call. Starts watching `path` (as the show
// opened it) unless it is watched already; a save in place and a new file
// renamed over it both count. False after one line on stderr where the
// host cannot watch it (the browser has no files to watch).
bool hostWatchFile(const std::string& path);
// The watched files saved since the last call, each once, as they were
// given to hostWatchFile; empty at once when nothing changed: it never
// waits, and costs about nothing then.
std::vector<std::string> hostSavedFiles();

// The host's own command-line options, in words for --help's last paragraph
// ("" where it has none).
const char* hostOptionsHelp();

// Ends the process with `status` (0 a finished show, 1 a failure, 2 bad use).
[[noreturn]] void hostExit(int status);
