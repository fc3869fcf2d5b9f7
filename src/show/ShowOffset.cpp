// Where a scene begins in the show.
#include "show/ShowOffset.h"

double sceneStartInShow(const SceneList& scenes, int index) {
    double seconds = 0.0;
    for (int i = 0; i < index && i < static_cast<int>(scenes.size()); ++i) {
        seconds += scenes[static_cast<std::size_t>(i)].playSeconds + scenes[static_cast<std::size_t>(i)].ending.seconds;
    }
    return seconds;
}

double showLength(const SceneList& scenes) { return sceneStartInShow(scenes, static_cast<int>(scenes.size())); }

void printTimeline(std::ostream& out, const SceneList& scenes) {
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const SceneEntry& entry = scenes[i];
        out << i << ' ' << sceneStartInShow(scenes, static_cast<int>(i)) << ' '
            << entry.playSeconds + entry.ending.seconds << '\n';
    }
}
