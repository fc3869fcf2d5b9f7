// Pictures of chosen frames: the frame just drawn is read back before the
// swap and written as PNG, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "show/Options.h"

// Writes tight RGB rows given bottom row first (GL order) as a PNG file.
bool writePngBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgb);

class ShotTaker {
public:
    explicit ShotTaker(std::vector<ShotRequest> requests);

    // Sizes the read-back buffer once, before the frame loop.
    void prepare(int width, int height);
    bool empty() const { return pending_ == 0; }

    // After a frame has been drawn (before its swap): writes every shot that
    // is due. drawnScene is the scene drawn in this frame, sceneSeconds its
    // time and showSeconds the time since the first scene played started,
    // all read at the start of the frame. Returns false if a file could not be written (a
    // line on stderr says which).
    bool takeDue(int drawnScene, double sceneSeconds, double showSeconds, int width, int height);

    // One line on stderr per shot whose time never came.
    void reportMissed() const;

private:
    std::vector<ShotRequest> requests_;
    std::vector<bool> done_;
    std::size_t pending_;
    std::vector<std::uint8_t> pixels_;
};
