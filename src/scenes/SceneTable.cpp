// The show's six scenes in play order.
#include "scenes/SceneTable.h"

#include "scenes/CellularScene.h"
#include "scenes/FractalScene.h"
#include "scenes/GreetingsScene.h"
#include "scenes/HTreeScene.h"
#include "scenes/OpeningScene.h"
#include "scenes/TitleScene.h"

const SceneList& showScenes() {
    using enum TransitionKind;
    // Scenes 0 and 1 capture the picture they have just drawn; from scene 2
    // on the endings read the one last shown.
    static const SceneList scenes = {
        {buildOpeningScene, prepareOpeningScene, 17.0, {WipeFromLeft, 5.51, true, GL_BACK}, "Opening"},
        {buildTitleScene, prepareTitleScene, 27.0, {WipeFromLeft, 5.01, true, GL_BACK}, "Title"},
        {buildFractalScene, prepareFractalScene, 10.65, {WipeFromRight, 5.01, false, GL_FRONT}, "Fractal"},
        {buildCellularScene, nullptr, 17.41, {Fade, 5.0, true, GL_FRONT}, "Cellular"},
        {buildGreetingsScene, prepareGreetingsScene, 24.21, {CurtainFromTop, 5.0, true, GL_FRONT}, "Greetings"},
        {buildHTreeScene, nullptr, 10.21, {Fade, 7.0, true, GL_FRONT}, "H-tree"},
    };
    return scenes;
}
