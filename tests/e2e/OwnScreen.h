// A virtual X screen of one's own: an Xvfb server that this process and the
// programs it starts draw on, so no other test's window can cover theirs.
#pragma once

#include <sys/types.h>

#include <string>

class OwnScreen {
public:
    OwnScreen() = default;
    ~OwnScreen() { stop(); }
    OwnScreen(const OwnScreen&) = delete;
    OwnScreen& operator=(const OwnScreen&) = delete;

    // Starts Xvfb on a display number it picks itself (so parallel runs never
    // race for one) and points DISPLAY at it. False, with DISPLAY left as it
    // was and `error` saying why, if it cannot.
    bool start(std::string& error);
    // Ends the server and gives DISPLAY back its earlier value.
    void stop();

    const std::string& display() const { return display_; }

private:
    pid_t server_ = -1;
    std::string display_;
    std::string previous_;
    bool hadPrevious_ = false;
};
