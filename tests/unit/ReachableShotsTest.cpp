// Which shots a run can take, on its frame grid, before it starts: a shot
// past the moment --until ends the run, past its scene's end or past the
// show's is refused with one line, the ones on a drawn frame go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneEntry.h"
#include "show/FrameGrid.h"
#include "show/OptionRules.h"
#include "show/Shots.h"

namespace {
// Two scenes of 1 s and a 0.5 s ending each, at 10 frames a second: scene 0
// is drawn in frames 0 to 15, scene 1 starts in frame 15 and is drawn in
// frames 16 to 30 (its ending's last call, after the last frame presented).
const SceneList kScenes = {
    {nullptr, nullptr, 1.0, {TransitionKind::Fade, 0.5, false, GL_BACK}},
    {nullptr, nullptr, 1.0, {TransitionKind::Fade, 0.5, false, GL_BACK}},
};
constexpr double kFps = 10.0;
}  // namespace

TEST(ReachableShots, AShotPastTheRunsEndIsRefused) {
    const struct {
        std::vector<const char*> options;  // name=value
        const char* error;                 // "" if every shot can be taken
    } cases[] = {
        // A plain --until ends the run after the frame reaching it, its shots taken.
        {{"until=0.95", "shot=0.95:a.png"}, ""},
        {{"until=0.95", "shot=1.05:a.png"}, "1.05 s can never be taken: the run ends before, at --until 0.95"},
        {{"until=0.95", "shot=0@1.05:a.png"}, "scene 0 at 1.05 s can never be taken: the run ends before, at --until 0.95"},
        // Show time counts from the first frame played (16 here).
        {{"from=1", "until=0.95", "shot=1@1.05:a.png"}, ""},
        {{"from=1", "until=0.95", "shot=1@1.15:a.png"},
         "scene 1 at 1.15 s can never be taken: the run ends before, at --until 0.95"},
        {{"from=1", "shot=0.5:a.png", "until=0.95", "shot=1.05:b.png"},
         "1.05 s can never be taken: the run ends before, at --until 0.95"},
        // --until SCENE@SECONDS: that moment's frame (20) is the first not drawn.
        {{"until=1@0.5", "shot=1@0.35:a.png"}, ""},
        {{"until=1@0.5", "shot=1@0.45:a.png"}, "scene 1 at 0.45 s can never be taken: the run ends before, at --until 1@0.5"},
        {{"until=1@0.5", "shot=1.85:a.png"}, ""},
        {{"until=1@0.5", "shot=1.95:a.png"}, "1.95 s can never be taken: the run ends before, at --until 1@0.5"},
        // Without --until, the scene's end and the show's.
        {{"shot=1@1.45:a.png", "shot=2.95:b.png"}, ""},
        {{"shot=0@1.55:a.png"}, "scene 0 at 1.55 s can never be taken: the scene ends before"},
        {{"shot=3.05:a.png"}, "3.05 s can never be taken: the show ends before"},
        {{"until=99", "shot=3.05:a.png"}, "3.05 s can never be taken: the show ends before"},
    };
    const FrameGrid grid(kScenes, kFps);
    for (const auto& c : cases) {
        Options o;
        std::string error;
        std::string given;
        for (const std::string option : c.options) {
            const auto equals = option.find('=');
            ASSERT_TRUE(applyOption(o, 2, option.substr(0, equals), option.substr(equals + 1), error)) << error;
            given += option + " ";
        }
        const std::int64_t first = *grid.frameAt(o.fromScene, o.fromSeconds);
        const std::int64_t until = o.untilScene >= 0 ? *grid.frameAt(o.untilScene, *o.until) : -1;
        EXPECT_EQ(unreachableShot(o, grid, first, until), c.error) << given;
    }
}
