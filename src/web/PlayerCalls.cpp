// The player as the page's controls call it (web/page.js): pause, resume,
// seek, where the show stands (in the show and in its scene) and where each
// scene begins. Before the show's first frame they do nothing and read zero.
#include <emscripten.h>

#include "base/Clock.h"
#include "scenes/Scene.h"
#include "show/Player.h"
#include "show/ShowState.h"

extern "C" {
EMSCRIPTEN_KEEPALIVE void velmorantePause() { playerPause(); }

EMSCRIPTEN_KEEPALIVE void velmoranteResume() { playerResume(); }

EMSCRIPTEN_KEEPALIVE int velmorantePaused() { return playerPaused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void velmoranteSeek(double showSeconds) { playerSeek(showSeconds); }

EMSCRIPTEN_KEEPALIVE void velmoranteSeekScene(int index) { playerSeekScene(index); }

EMSCRIPTEN_KEEPALIVE double velmoranteTime() { return playerTime(); }

// Seconds of the scene now playing's own time, as --from SCENE@SECONDS counts.
EMSCRIPTEN_KEEPALIVE double velmoranteSceneTime() {
    const ShowState& s = show();
    if (s.frameCount == 0 || s.currentScene == nullptr) return 0.0;
    return static_cast<double>(elapsedSeconds(s.currentScene->startTime));
}

EMSCRIPTEN_KEEPALIVE double velmoranteLength() { return show().frameCount > 0 ? playerLength() : 0.0; }

EMSCRIPTEN_KEEPALIVE int velmoranteSceneCount() { return show().grid.sceneCount(); }

// Show time of scene `index`'s first frame, for the seek bar's marks.
EMSCRIPTEN_KEEPALIVE double velmoranteSceneStart(int index) {
    const ShowState& s = show();
    if (index < 0 || index >= s.grid.sceneCount()) return 0.0;
    return static_cast<double>(s.grid.showSeconds(s.grid.scene(index).firstDrawn));
}
}
