// Progress of a capture on the console.
#include "desktop/CaptureProgress.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "base/ConsoleLine.h"

// Prints how far a capture has come and estimates the time left. frameDone decides which frames
// are worth a line: on a terminal at most one every quarter second, otherwise one when a further
// tenth of the total is reached. format makes the text for both without touching the object, and
// end adds the newline that the redrawn line lacks.
CaptureProgress::CaptureProgress(double totalSeconds, bool terminal) : total_(totalSeconds), terminal_(terminal) {}

void CaptureProgress::format(char* line, std::size_t size, double done, double total, long frames, double wall) {
    done = std::min(done, total);
    const double fps = wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
    const double rate = wall > 0.0 ? done / wall : 0.0;  // show seconds per wall second
    // With 10 of 40 s done after 20 s the rate is 0.5, so the remaining 30 s take 60, shown as
    // 1:00.
    const long left = rate > 0.0 ? static_cast<long>((total - done) / rate + 0.5) : 0;
    std::snprintf(line, size, "Capturing: %5.1f of %.1f s (%3d %%), %.1f frames/s, %ld:%02ld left", done, total,
                  total > 0.0 ? static_cast<int>(done / total * 100.0) : 100, fps, left / 60, left % 60);
}

void CaptureProgress::frameDone(double showSeconds, long frames, double wallSeconds) {
    char line[128];
    if (terminal_) {
        if (lastDraw_ >= 0.0 && wallSeconds - lastDraw_ < 0.25) return;
        lastDraw_ = wallSeconds;
        if (!started_) freshConsoleLine();
        started_ = true;
        format(line, sizeof line, showSeconds, total_, frames, wallSeconds);
        // The trailing spaces cover the end of a slightly longer previous text.
        std::cout << '\r' << line << "   " << std::flush;
        return;
    }
    const int tenth = total_ > 0.0 ? static_cast<int>(std::min(showSeconds, total_) / total_ * 10.0) : 10;
    if (tenth <= lastTenth_) return;
    lastTenth_ = tenth;
    freshConsoleLine();
    format(line, sizeof line, showSeconds, total_, frames, wallSeconds);
    std::cout << line << std::endl;
}

void CaptureProgress::end() {
    if (terminal_ && started_) std::cout << '\n';
    started_ = false;
}
