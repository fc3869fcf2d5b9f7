// The whole run's frame grid against the frame loop's own timeline: scenes
// without GL whose endings keep time as the show's do, played frame by frame
// on the fixed-step clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Clock.h"
#include "scenes/Scene.h"
#include "scenes/SceneTable.h"
#include "show/FrameGrid.h"
#include "show/Timeline.h"

namespace {
// What a fixed-step run does in each frame.
struct PlayedFrame {
    int scene;
    float sceneSeconds;
};

struct PlayedRun {
    std::vector<PlayedFrame> frames;
    std::vector<std::int64_t> starts, endingStarts;
};

// Plays `table` as the frame loop does: the first scene starts in frame 0,
// each later one in the frame its predecessor's ending ends in.
PlayedRun playWholeRun(const SceneList& table, double fps) {
    useFixedStepClock(fps);
    PlayedRun run;
    std::vector<std::unique_ptr<Scene>> scenes;
    for (const SceneEntry& entry : table) {
        auto scene = std::make_unique<Scene>(static_cast<float>(entry.playSeconds), 64, 64);
        // The endings' clock: captured at the first call, running while t < seconds.
        scene->endHook = [seconds = static_cast<float>(entry.ending.seconds), captured = TimePoint{0},
                          &run](Scene*, int, int) mutable {
            if (captured == 0) {
                captured = now();
                run.endingStarts.push_back(fixedStepFrame());
                return true;
            }
            return elapsedSeconds(captured) < seconds;
        };
        scenes.push_back(std::move(scene));
    }
    std::size_t index = 0;
    scenes[0]->start();
    run.starts.push_back(0);
    while (true) {
        const SceneFrame frame = playSceneFrame(*scenes[index]);
        run.frames.push_back({static_cast<int>(index), frame.sceneSeconds});
        if (frame.finished) {
            if (++index == scenes.size()) break;
            scenes[index]->start();
            run.starts.push_back(fixedStepFrame());
        }
        advanceFixedStepFrame();
    }
    useSystemClock();
    return run;
}

// The show's own table, and one of odd lengths whose times fall between frames.
SceneList oddTable() {
    SceneList table = showScenes();
    const double play[] = {0.01, 3.3333, 1.0, 2.05, 0.5, 1.7};
    const double ending[] = {0.02, 1.25, 0.0, 2.0001, 0.75, 0.3};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i].playSeconds = play[i];
        table[i].ending.seconds = ending[i];
    }
    return table;
}
}  // namespace

TEST(FrameGrid, FallsWhereTheFrameLoopPlays) {
    for (const SceneList& table : {showScenes(), oddTable()}) {
        for (const double fps : {60.0, 50.0, 29.97, 144.0}) {
            const PlayedRun run = playWholeRun(table, fps);
            const FrameGrid grid(table, fps);
            SCOPED_TRACE(::testing::Message() << fps << " FPS, first play time " << table[0].playSeconds);
            ASSERT_EQ(grid.sceneCount(), static_cast<int>(table.size()));
            for (int i = 0; i < grid.sceneCount(); ++i) {
                EXPECT_EQ(grid.scene(i).start, run.starts[static_cast<std::size_t>(i)]) << "scene " << i;
                EXPECT_EQ(grid.scene(i).endingStart, run.endingStarts[static_cast<std::size_t>(i)]) << "scene " << i;
            }
            // The last frame the show presents is the one before its very last.
            ASSERT_EQ(grid.lastFrame() + 2, static_cast<std::int64_t>(run.frames.size()));
            for (std::int64_t f = 0; f < static_cast<std::int64_t>(run.frames.size()); ++f) {
                const PlayedFrame& played = run.frames[static_cast<std::size_t>(f)];
                ASSERT_EQ(grid.sceneDrawnIn(f), played.scene) << "frame " << f;
                ASSERT_EQ(grid.sceneSeconds(played.scene, f), played.sceneSeconds) << "frame " << f;
            }
        }
    }
}

// frameAt picks the frame a --shot SCENE@SECONDS of a whole run takes.
TEST(FrameGrid, FrameAtIsTheFirstFrameOfTheSceneAtThatTime) {
    const SceneList table = showScenes();
    for (const double fps : {60.0, 50.0}) {
        const PlayedRun run = playWholeRun(table, fps);
        const FrameGrid grid(table, fps);
        for (int scene = 0; scene < grid.sceneCount(); ++scene) {
            const double length = table[static_cast<std::size_t>(scene)].playSeconds +
                                  table[static_cast<std::size_t>(scene)].ending.seconds;
            for (const double seconds : {0.0, 0.004, 1.0 / fps, 0.5, length * 0.5, length - 0.05,
                                         table[static_cast<std::size_t>(scene)].playSeconds, length + 0.5}) {
                std::optional<std::int64_t> expected;
                for (std::size_t f = 0; f < run.frames.size(); ++f) {
                    const PlayedFrame& played = run.frames[f];
                    if (played.scene == scene && static_cast<double>(played.sceneSeconds) >= seconds) {
                        expected = static_cast<std::int64_t>(f);
                        break;
                    }
                }
                EXPECT_EQ(grid.frameAt(scene, seconds), expected) << scene << '@' << seconds << " at " << fps;
            }
        }
    }
}

TEST(FrameGrid, ShowSecondsLandOnTheFirstFrameAtOrAfterThem) {
    const FrameGrid grid(showScenes(), 60.0);
    EXPECT_EQ(grid.frameAtShowSeconds(0.0), 0);
    EXPECT_EQ(grid.frameAtShowSeconds(0.01), 1);
    EXPECT_EQ(grid.frameAtShowSeconds(5.0), 300);
    EXPECT_EQ(grid.frameAtShowSeconds(1e9), grid.lastFrame());
    // A scene's first frame is the one after the frame it started in.
    EXPECT_EQ(grid.scene(1).firstDrawn, grid.scene(1).start + 1);
    EXPECT_EQ(grid.scene(1).start, grid.scene(0).finish);
    EXPECT_EQ(grid.frameAt(1, 0.0), grid.scene(1).firstDrawn);
    EXPECT_EQ(grid.frameAt(0, 0.0), 0);
}

// A moment of show time and the same moment as its scene's own time name the
// same frame (the page's t= is put as from=SCENE@SECONDS this way).
TEST(FrameGrid, EveryFrameIsReachedByItsSceneAndSceneTime) {
    const FrameGrid grid(showScenes(), 60.0);
    for (std::int64_t f = 0; f < grid.lastFrame(); ++f) {
        const int scene = grid.sceneDrawnIn(f);
        ASSERT_EQ(grid.frameAt(scene, grid.sceneSeconds(scene, f)), f) << "frame " << f;
        ASSERT_EQ(grid.frameAtShowSeconds(grid.showSeconds(f)), f) << "frame " << f;
    }
}
