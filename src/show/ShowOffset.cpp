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
