// The Windows host's soundtrack through MCI, Windows' own media player
// interface (MP3 through its "mpegvideo" device): no DLL beyond Windows'
// own. Any failure leaves the show silent, after one line saying why.
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "base/DataFiles.h"
#include "host/Host.h"
#include "windows/Utf8.h"

namespace {
constexpr double kBytesPerSecond = 44100.0 * 4.0;  // 16-bit stereo
constexpr const wchar_t* kAlias = L"velmorante_soundtrack";

bool open = false;
bool paused = false;

// Sends one MCI command; its answer in `answer` if asked for. The error's
// text on failure.
bool mci(const std::wstring& command, std::wstring* answer = nullptr, std::string* error = nullptr) {
    wchar_t text[128] = {};
    const MCIERROR result = mciSendStringW(command.c_str(), text, 128, nullptr);
    if (result != 0) {
        if (error != nullptr) {
            wchar_t message[256] = {};
            mciGetErrorStringW(result, message, 256);
            *error = utf8(message);
        }
        return false;
    }
    if (answer != nullptr) *answer = text;
    return true;
}

std::wstring at(const wchar_t* verb, double seconds, const wchar_t* rest = L"") {
    const long long ms = seconds > 0.0 ? static_cast<long long>(seconds * 1000.0 + 0.5) : 0;
    return std::wstring(verb) + L' ' + kAlias + rest + std::to_wstring(ms);
}

void silent(const std::string& why) {
    std::cerr << "velmorante: no sound (" << why << "); the show plays silent\n";
}
}  // namespace

void hostAudioStart(const char* file, double seconds) {
    if (open) return;
    // Nothing to play on: the media player is not even started (Wine's, in
    // a machine without sound, has been seen to fault while it looks for a
    // decoder).
    if (waveOutGetNumDevs() == 0) {
        silent("no sound output device");
        return;
    }
    const std::wstring path = wide(dataFilePath(file));
    std::string error;
    if (!mci(L"open \"" + path + L"\" type mpegvideo alias " + kAlias, nullptr, &error)) {
        silent(error);
        return;
    }
    open = true;
    paused = false;
    if (!mci(std::wstring(L"set ") + kAlias + L" time format milliseconds", nullptr, &error) ||
        !mci(at(L"play", seconds, L" from "), nullptr, &error)) {
        silent(error);
        hostAudioStop();
    }
}

std::uint64_t hostAudioPosition() {
    if (!open) return 0;
    std::wstring answer;
    if (!mci(std::wstring(L"status ") + kAlias + L" position", &answer)) return 0;
    const double ms = std::wcstod(answer.c_str(), nullptr);
    return ms > 0.0 ? static_cast<std::uint64_t>(ms / 1000.0 * kBytesPerSecond) : 0;
}

void hostAudioPause() {
    if (!open || paused) return;
    paused = mci(std::wstring(L"pause ") + kAlias);
}

void hostAudioResume() {
    if (!open || !paused) return;
    // After a seek MCI's device stands stopped, where resume does nothing:
    // play goes on from where it stands either way.
    paused = !mci(std::wstring(L"play ") + kAlias);
}

void hostAudioSeek(double seconds) {
    if (!open) return;
    // Played to its end or not, the soundtrack goes on from there, paused if
    // it was.
    if (paused) {
        mci(at(L"seek", seconds, L" to "));
    } else {
        mci(at(L"play", seconds, L" from "));
    }
}

void hostAudioStop() {
    if (!open) return;
    mci(std::wstring(L"close ") + kAlias);
    open = false;
    paused = false;
}
