// Progress of a capture on the console: show time done of the total, frames
// per second and time left; one line redrawn in place on a terminal, a plain
// line every 10 % otherwise.
#pragma once

#include <iosfwd>

class CaptureProgress {
public:
    CaptureProgress(double totalSeconds, bool terminal);
    // After each frame: show seconds done, frames so far, wall seconds so far.
    void frameDone(double showSeconds, long frames, double wallSeconds);
    // Ends the redrawn line.
    void end();

    // One progress text (no newline) into `line`.
    static void format(char* line, std::size_t size, double done, double total, long frames, double wall);

private:
    double total_;
    bool terminal_;
    bool started_ = false;
    double lastDraw_ = -1.0;
    int lastTenth_ = 0;
};
