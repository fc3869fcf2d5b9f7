// The --player's line: its text for each scene and moment, and its fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneTable.h"
#include "show/PlayerLine.h"

namespace {
// A single byte, B7, between two spaces. Typing the dot itself in a UTF-8 source would give two
// bytes and break the comparison. The space after it also ends the hex escape.
const std::string kDot = " \xB7 ";
}  // namespace

TEST(PlayerLine, SaysTheSceneItsTimeTheShowsTimeAndLength) {
    struct Case {
        const char* what;
        int scene;
        double sceneSeconds;
        double showSeconds;
        double length;
        bool paused;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the example", 3, 5.0, 62.4, 139.0, false, "3 Cellular" + kDot + "5.0 s" + kDot + "1:02.4 / 2:19.0"},
        {"the first frame", 0, 0.0, 0.0, 139.0, false, "0 Opening" + kDot + "0.0 s" + kDot + "0:00.0 / 2:19.0"},
        {"paused", 1, 12.34, 34.56, 139.0, true,
         "1 Title" + kDot + "12.3 s" + kDot + "0:34.6 / 2:19.0" + kDot + "paused"},
        {"x.95 rounds up into the next second and minute", 2, 9.95, 59.95, 139.0, false,
         "2 Fractal" + kDot + "10.0 s" + kDot + "1:00.0 / 2:19.0"},
        {"x.94 stays", 2, 9.94, 59.94, 139.0, false, "2 Fractal" + kDot + "9.9 s" + kDot + "0:59.9 / 2:19.0"},
        {"minutes roll over at 60 s", 4, 0.04, 120.0, 139.0, false,
         "4 Greetings" + kDot + "0.0 s" + kDot + "2:00.0 / 2:19.0"},
        {"the last scene at its end, paused", 5, 17.2, 139.0, 139.0, true,
         "5 H-tree" + kDot + "17.2 s" + kDot + "2:19.0 / 2:19.0" + kDot + "paused"},
    };
    const SceneList& scenes = showScenes();
    for (const Case& c : cases) {
        // The name comes from the scene table but the expected text spells it out, so a scene
        // renamed or moved in the table fails here.
        const std::string name = scenes[static_cast<std::size_t>(c.scene)].name;
        EXPECT_EQ(playerLine(c.scene, name, c.sceneSeconds, c.showSeconds, c.length, c.paused), c.expected)
            << c.what;
    }
}

// Full up to 1.2 s and gone at 1.5 s; 1.35 s is halfway through the 0.3 s fade, hence 0.5.
TEST(PlayerLine, ShowsFullyThenFadesOut) {
    struct Case {
        double seconds;
        float opacity;
    };
    const std::vector<Case> cases = {
        {0.0, 1.0f}, {1.2, 1.0f}, {1.35, 0.5f}, {1.5, 0.0f}, {10.0, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(playerLineOpacity(c.seconds), c.opacity, 1e-5f) << c.seconds << " s";
}
