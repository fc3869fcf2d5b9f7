// Where a scene begins in the show.
#include "show/ShowOffset.h"

#include "show/FrameGrid.h"

double sceneStartInShow(const SceneList& scenes, int index) {
    double seconds = 0.0;
    for (int i = 0; i < index && i < static_cast<int>(scenes.size()); ++i) {
        seconds += scenes[static_cast<std::size_t>(i)].playSeconds + scenes[static_cast<std::size_t>(i)].ending.seconds;
    }
    return seconds;
}

double showLength(const SceneList& scenes) { return sceneStartInShow(scenes, static_cast<int>(scenes.size())); }

void printTimeline(std::ostream& out, const SceneList& scenes, double fps) {
    // The grid rounds each scene's play and ending to whole frames apart, so
    // its frames cannot be worked out from the seconds above: callers that
    // need them (the segmented capture's sound) read them here.
    const FrameGrid grid = fps > 0.0 ? FrameGrid(scenes, fps) : FrameGrid();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const SceneEntry& entry = scenes[i];
        out << i << ' ' << sceneStartInShow(scenes, static_cast<int>(i)) << ' '
            << entry.playSeconds + entry.ending.seconds;
        if (fps > 0.0) out << ' ' << grid.scene(static_cast<int>(i)).firstDrawn;
        out << '\n';
    }
}
