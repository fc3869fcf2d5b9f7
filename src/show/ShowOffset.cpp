// Where a scene begins in the show.
#include "show/ShowOffset.h"

double sceneStartInShow(const std::array<double, kSceneCount>& playSeconds, int scene) {
    double seconds = 0.0;
    for (int i = 0; i < scene && i < kSceneCount; ++i) seconds += playSeconds[i] + kEndingSeconds[i];
    return seconds;
}
