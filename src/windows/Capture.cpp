// Captures the show into a video file through an ffmpeg.exe child process.
#include "windows/Capture.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/DataFiles.h"
#include "desktop/CaptureArguments.h"
#include "desktop/CaptureProgress.h"
#include "gpu/Gl.h"
#include "host/Host.h"
#include "windows/Utf8.h"

namespace {
// SearchPathW returns the path's length, 0 when nothing is found, or the size it needs when the
// buffer is too small, so only a length under MAX_PATH means a whole path. Otherwise the result is
// empty.
std::wstring findFfmpeg() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = SearchPathW(nullptr, L"ffmpeg.exe", nullptr, MAX_PATH, path, nullptr);
    return n > 0 && n < MAX_PATH ? std::wstring(path) : std::wstring();
}

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote (or the closing one) doubled.
std::wstring quoted(const std::wstring& word) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote,
        // one becomes 1 * 2 + 1 = 3, the last of them escaping the quote; before other characters,
        // as in C:\x, they stay as they were.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote and join the
    // next argument to this one.
    out.append(backslashes * 2, L'\\');
    out.push_back(L'"');
    return out;
}

// The state of one capture from hostCaptureBegin to hostCaptureEnd, which closes both handles. The
// two buffers have the same size: pixels holds the frame as GL gives it, rows the same frame
// turned over for ffmpeg.
struct Encoder {
    std::string file;
    HANDLE process = nullptr;
    HANDLE input = nullptr;  // ffmpeg's standard input
    int width = 0;
    int height = 0;
    double fps = 0.0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> rows;
    long frames = 0;
    double wallStart = 0.0;
    CaptureProgress progress{0.0, false};
    bool failed = false;
};
// Null while no capture runs; otherwise it points at the static encoder in hostCaptureBegin.
Encoder* running = nullptr;

// WriteFile may take fewer bytes than offered, so this goes on from where it stopped. Chunks stay
// within 1 GiB because the count is a 32-bit DWORD, and zero bytes written counts as failure, or
// the loop might never end.
bool writeAll(HANDLE to, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        if (!WriteFile(to, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}
}  // namespace

bool Capture::check(const std::string& file) {
    if (findFfmpeg().empty()) {
        std::cerr << "velmorante: --capture: ffmpeg.exe was not found on the PATH\n";
        return false;
    }
    const std::wstring name = wide(file);
    // OPEN_ALWAYS creates a missing file but leaves an existing one's contents alone. Remembering
    // which it was lets the check remove only a file it made itself.
    const bool existed = GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::cerr << "velmorante: --capture: cannot write " << file << " (Windows error " << GetLastError()
                  << ")\n";
        return false;
    }
    CloseHandle(h);
    if (!existed) DeleteFileW(name.c_str());
    return true;
}

bool hostCaptureBegin(const std::string& file, int width, int height, double fps, double showOffset,
                      double totalSeconds) {
    const std::string soundtrack = dataFilePath(kSoundtrackFile);
    const bool audio = GetFileAttributesW(wide(soundtrack).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!audio) {
        freshConsoleLine();
        std::cout << "No " << soundtrack << " here: the video will have no sound." << std::endl;
    }
    const char* lossless = std::getenv(kLosslessVariable);
    std::vector<std::string> words = ffmpegArguments(file, width, height, fps, audio ? soundtrack : "", showOffset,
                                                     std::thread::hardware_concurrency(),
                                                     lossless != nullptr && *lossless != '\0');
    const std::wstring program = findFfmpeg();
    std::wstring commandLine = quoted(program);
    // The first word is skipped: the full path found above takes its place.
    for (std::size_t i = 1; i < words.size(); ++i) commandLine += L' ' + quoted(wide(words[i]));

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        std::cerr << "velmorante: --capture: no pipe to ffmpeg (Windows error " << GetLastError() << ")\n";
        return false;
    }
    // Only the read end may be inherited. If ffmpeg held a copy of the write end, it would never
    // see its input end, and hostCaptureEnd would wait forever.
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &child);
    // ffmpeg has its own copy by now. With this one closed, a write fails once ffmpeg is gone,
    // instead of blocking on a full pipe.
    CloseHandle(readEnd);
    if (!started) {
        CloseHandle(writeEnd);
        std::cerr << "velmorante: --capture: ffmpeg.exe could not be started (Windows error " << GetLastError()
                  << ")\n";
        return false;
    }
    CloseHandle(child.hThread);
    static Encoder encoder;
    encoder.file = file;
    encoder.process = child.hProcess;
    encoder.input = writeEnd;
    encoder.width = width;
    encoder.height = height;
    encoder.fps = fps;
    encoder.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    encoder.rows.resize(encoder.pixels.size());
    encoder.progress = CaptureProgress(totalSeconds, _isatty(_fileno(stdout)) != 0);
    encoder.wallStart = wallSeconds();
    // Set last, so that frames are taken only once the process, pipe and buffers are ready.
    running = &encoder;
    return true;
}

bool hostCaptureFrame(double showSeconds) {
    if (running == nullptr || running->failed) return false;
    Encoder& e = *running;
    glReadBuffer(GL_BACK);
    // Rows must be tight to fit the buffer. With GL's default alignment of 4, a width of 1023
    // would give rows of 3072 bytes instead of 3069 and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, e.width, e.height, GL_BGR, GL_UNSIGNED_BYTE, e.pixels.data());
    // ffmpeg takes the top row first.
    const std::size_t rowBytes = static_cast<std::size_t>(e.width) * 3;
    for (int row = 0; row < e.height; ++row) {
        std::copy_n(e.pixels.data() + rowBytes * static_cast<std::size_t>(e.height - 1 - row), rowBytes,
                    e.rows.data() + rowBytes * static_cast<std::size_t>(row));
    }
    // After a failed write later frames are refused at the top, but hostCaptureEnd still has to
    // close the handles and report the failure.
    if (!writeAll(e.input, e.rows.data(), e.rows.size())) {
        e.failed = true;
        return false;
    }
    ++e.frames;
    // Progress counts to the end of this frame: at 50 fps, the one at 2.00 s reports 2.02 s.
    e.progress.frameDone(showSeconds + 1.0 / e.fps, e.frames, wallSeconds() - e.wallStart);
    return true;
}

bool hostCaptureEnd() {
    if (running == nullptr) return true;
    Encoder& e = *running;
    // Cleared first, so a second call returns true without touching closed handles.
    running = nullptr;
    // Closing the pipe is what tells ffmpeg that the video is over, so it must come before the
    // wait.
    CloseHandle(e.input);
    WaitForSingleObject(e.process, INFINITE);
    // Starts as a failure, in case the exit status cannot be read.
    DWORD status = 1;
    GetExitCodeProcess(e.process, &status);
    CloseHandle(e.process);
    e.progress.end();
    const double wall = wallSeconds() - e.wallStart;
    if (e.failed || status != 0) {
        std::cerr << "velmorante: ffmpeg failed (exit status " << status << "); what was encoded so far is in "
                  << e.file << '\n';
        return false;
    }
    // Show time comes from the frame count: 600 frames at 60 fps are 10 s, and if they took 5 s
    // the real-time factor is 2.00.
    const double seconds = static_cast<double>(e.frames) / e.fps;
    char line[160];
    std::snprintf(line, sizeof line, "Captured %ld frames (%.2f s of show) in %.2f s: real-time factor %.2f\n",
                  e.frames, seconds, wall, wall > 0.0 ? seconds / wall : 0.0);
    std::cout << line << "Video written to " << e.file << std::endl;
    return true;
}
