// Pictures of chosen frames: the frame just drawn is read back before the
// swap and written as PNG, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "show/FrameGrid.h"
#include "show/Options.h"

// Writes tight RGB rows given bottom row first (GL order) as a PNG file.
bool writePngBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgb);

// The first shot a run can never take, on its frame grid: the run draws
// from frame `first` on and ends before frame `untilFrame` (--until
// SCENE@SECONDS, -1 without), in the frame its show time reaches a plain
// --until, or with the show. One line naming the shot, or "" if every shot
// falls on a frame the run draws.
std::string unreachableShot(const Options& options, const FrameGrid& grid, std::int64_t first,
                            std::int64_t untilFrame);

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
