// Captures the show into a video file through an ffmpeg child process.
#include "runtime/Capture.h"

#include <iostream>

bool Capture::check(const std::string&) {
    std::cerr << "velmorante: --capture: not available in this build\n";
    return false;
}

std::unique_ptr<Capture> Capture::start(const std::string&, int, int, double, std::optional<double>) {
    return nullptr;
}
