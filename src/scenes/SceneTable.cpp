// The six scene builders in play order (index 0 plays first, is built last).
#include "scenes/SceneTable.h"

#include "scenes/CellularScene.h"
#include "scenes/FractalScene.h"
#include "scenes/GreetingsScene.h"
#include "scenes/HTreeScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/TitleScene.h"

void prepareScenes() {
    // In build order, so the worker finishes what is needed first first.
    prepareGreetingsScene();
    prepareFractalScene();
    prepareTitleScene();
    prepareOpeningScene();
}

const std::array<SceneBuilder, kSceneCount> sceneBuilders = {
    buildOpeningScene, buildTitleScene, buildFractalScene,
    buildCellularScene, buildGreetingsScene, buildHTreeScene,
};
