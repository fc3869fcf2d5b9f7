// The scene timeline with fake objects on the manual clock: start, activation,
// lifetimes, the end phase and the release of the scene's extras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Clock.h"
#include "scenes/Scene.h"
#include "scenes/Transitions.h"
#include "show/Timeline.h"

namespace {
constexpr TimePoint kStart = 17'000'000'000'000'000LL;

// Records every call in one shared log, so order across objects shows.
struct FakeObject : BaseObject3D {
    FakeObject(std::string name, float life, std::vector<std::string>& log) : name(std::move(name)), log(log) {
        lifetime = life;
    }
    ~FakeObject() override { log.push_back("delete " + name); }
    void start() override {
        BaseObject3D::start();
        ++starts;
        log.push_back("start " + name);
    }
    void update() override {
        ++updates;
        log.push_back("update " + name);
    }
    void draw() override {
        ++draws;
        log.push_back("draw " + name);
    }
    std::string name;
    std::vector<std::string>& log;
    int starts = 0, updates = 0, draws = 0;
};

struct Extra {
    explicit Extra(std::vector<std::string>& log) : log(log) {}
    ~Extra() { log.push_back("delete extra"); }
    std::vector<std::string>& log;
};

class Timeline : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }

    // A scene of `duration` with objects (start time, lifetime); the end
    // hook returns false on its `endCalls`-th call.
    std::unique_ptr<Scene> makeScene(float duration, std::vector<std::pair<float, float>> specs, int endCalls) {
        auto scene = std::make_unique<Scene>(duration, 64, 48);
        std::vector<std::unique_ptr<BaseObject3D>> objects;
        std::vector<float> starts;
        for (std::size_t i = 0; i < specs.size(); ++i) {
            auto o = std::make_unique<FakeObject>("o" + std::to_string(i), specs[i].second, log);
            fakes.push_back(o.get());
            objects.push_back(std::move(o));
            starts.push_back(specs[i].first);
        }
        scene->setObjects(std::move(objects), std::move(starts));
        scene->frameHook = [this] { log.push_back("frameHook"); };
        scene->endHook = [this, endCalls](Scene*, int w, int h) {
            log.push_back("endHook " + std::to_string(w) + "x" + std::to_string(h));
            return ++hookCalls < endCalls;
        };
        return scene;
    }

    std::vector<std::string> log;
    std::vector<FakeObject*> fakes;
    int hookCalls = 0;
};
}  // namespace

TEST_F(Timeline, StartTimeZeroStartsWithTheSceneOthersStrictlyAfter) {
    auto scene = makeScene(17.0f, {{0.0f, 17.0f}, {0.0001f, 17.0f}}, 1);
    scene->start();
    EXPECT_EQ(scene->startTime, kStart);
    EXPECT_EQ(fakes[0]->starts, 1);
    EXPECT_EQ(fakes[1]->starts, 0);
    scene->activate();  // no time has passed: 0 > 0.0001 is false
    EXPECT_EQ(fakes[1]->starts, 0);
    advanceManualClock(0.001);
    log.clear();
    playSceneFrame(*scene);
    // Started at the end of the frame: drawn from the next one on.
    EXPECT_EQ(log, (std::vector<std::string>{"draw o0", "update o0", "frameHook", "start o1"}));
    advanceManualClock(100.0);
    scene->activate();
    EXPECT_EQ(fakes[1]->starts, 1);  // never started twice
}

TEST_F(Timeline, ObjectsPastTheirLifetimeAreUpdatedButNotDrawn) {
    auto scene = makeScene(30.0f, {{0.0f, 2.0f}, {0.0f, 0.0f}}, 1);
    scene->start();
    playSceneFrame(*scene);
    EXPECT_EQ(fakes[0]->draws, 1);
    EXPECT_EQ(fakes[1]->draws, 0);  // lifetime 0: never drawn
    EXPECT_EQ(fakes[1]->updates, 1);
    advanceManualClock(2.0);  // lifetime reached: not alive (strict test)
    EXPECT_FALSE(fakes[0]->isAlive());
    playSceneFrame(*scene);
    EXPECT_EQ(fakes[0]->draws, 1);
    EXPECT_EQ(fakes[0]->updates, 2);
}

TEST_F(Timeline, EndPhaseStartsAtTheDurationDrawsOnceMoreThenFreesTheObjects) {
    auto scene = makeScene(17.0f, {{0.0f, 100.0f}}, 3);
    scene->keep(std::make_unique<Extra>(log));
    scene->start();
    advanceManualClock(16.99);
    EXPECT_FALSE(playSceneFrame(*scene).finished);
    EXPECT_EQ(scene->endFrameCount, 0);
    advanceManualClock(0.01);  // exactly 17 s: already the end phase
    log.clear();
    EXPECT_FALSE(playSceneFrame(*scene).finished);
    // The objects and extras go after their last frame, before the ending
    // takes memory of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"draw o0", "update o0", "frameHook", "delete o0", "delete extra",
                                             "endHook 64x48"}));
    EXPECT_TRUE(scene->objects.empty());
    EXPECT_TRUE(scene->garbage.empty());
    EXPECT_FALSE(scene->frameHook);
    log.clear();
    EXPECT_FALSE(playSceneFrame(*scene).finished);
    EXPECT_EQ(log, (std::vector<std::string>{"endHook 64x48"}));
    EXPECT_TRUE(playSceneFrame(*scene).finished);
    EXPECT_EQ(scene->endFrameCount, 3);
}

TEST_F(Timeline, HookDoneAtItsFirstCallStillSeesTheSceneDrawn) {
    auto scene = makeScene(1.0f, {{0.0f, 100.0f}}, 1);
    scene->start();
    advanceManualClock(5.0);
    log.clear();
    const SceneFrame frame = playSceneFrame(*scene);
    EXPECT_TRUE(frame.finished);
    EXPECT_EQ(frame.sceneSeconds, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"draw o0", "update o0", "frameHook", "delete o0", "endHook 64x48"}));
}

// Only the frames an ending may read are kept readable once shown: those
// the ending of a scene reading the shown frame may begin after, with a
// second's lead or two frames' time, whichever is longer.
TEST_F(Timeline, OnlyFramesAnEndingMayReadAreKeptOnceShown) {
    struct Case {
        const char* what;
        GLenum readBuffer;  // 0: a scene without an ending
        float sceneSeconds;
        float frameSeconds;
        bool kept;
    };
    const Case cases[] = {
        {"early in the scene", GL_FRONT, 5.0f, 1.0f / 60, false},
        {"just over the lead before the end", GL_FRONT, 8.99f, 1.0f / 60, false},
        {"the lead before the end", GL_FRONT, 9.0f, 1.0f / 60, true},
        {"the last frame before the end", GL_FRONT, 9.99f, 1.0f / 60, true},
        {"at the end, the ending not begun", GL_FRONT, 10.0f, 1.0f / 60, true},
        {"a slow step: two of them ahead", GL_FRONT, 6.5f, 2.0f, true},
        {"a slow step: more than two ahead", GL_FRONT, 5.5f, 2.0f, false},
        {"an ending reading the frame it draws", GL_BACK, 9.99f, 1.0f / 60, false},
        {"no ending", 0, 9.99f, 1.0f / 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(10.0f, 64, 48);
        if (c.readBuffer != 0)
            scene.ending = std::make_unique<EndTransition>(TransitionKind::Fade, 5.0f, c.readBuffer, false);
        EXPECT_EQ(shownFrameMayBeRead(scene, c.sceneSeconds, c.frameSeconds), c.kept);
    }
}

// Once the ending has begun, or was handed its picture, the shown frame is
// no longer read.
TEST_F(Timeline, NoFrameIsKeptForAnEndingThatReadsNone) {
    Scene begun(10.0f, 64, 48);
    begun.ending = std::make_unique<EndTransition>(TransitionKind::Fade, 5.0f, GL_FRONT, false);
    begun.ending->endCalls = 1;
    EXPECT_FALSE(shownFrameMayBeRead(begun, 10.5f, 1.0f / 60));
    Scene given(10.0f, 64, 48);
    given.ending = std::make_unique<EndTransition>(TransitionKind::Fade, 5.0f, GL_FRONT, false);
    given.ending->givePicture(std::vector<std::uint8_t>(64 * 48 * 3), 64, 48);
    EXPECT_FALSE(shownFrameMayBeRead(given, 9.99f, 1.0f / 60));
}

// A frame that comes late, past the end with the frame shown before it not
// kept: the scene plays one more normal frame (kept once shown), and its
// ending begins with the next, reading that one.
TEST_F(Timeline, AnEndingReadingTheShownFrameWaitsForOneKept) {
    auto scene = makeScene(10.0f, {{0.0f, 100.0f}}, 1);
    scene->ending = std::make_unique<EndTransition>(TransitionKind::Fade, 5.0f, GL_FRONT, false);
    scene->start();
    advanceManualClock(8.0);  // shown without a copy: 2 s before the end
    EXPECT_FALSE(shownFrameMayBeRead(*scene, playSceneFrame(*scene, false).sceneSeconds, 1.0f / 60));
    advanceManualClock(2.5);  // late: past the end
    log.clear();
    const SceneFrame late = playSceneFrame(*scene, false);
    EXPECT_FALSE(late.finished);
    EXPECT_EQ(scene->endFrameCount, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw o0", "update o0", "frameHook"}));
    EXPECT_TRUE(shownFrameMayBeRead(*scene, late.sceneSeconds, 2.5f));
    advanceManualClock(1.0 / 60);
    log.clear();
    EXPECT_TRUE(playSceneFrame(*scene, true).finished);
    EXPECT_EQ(log, (std::vector<std::string>{"draw o0", "update o0", "frameHook", "delete o0", "endHook 64x48"}));
}

TEST_F(Timeline, SetObjectsClearsTheFrameHookAndNeedsOneStartTimePerObject) {
    Scene scene(1.0f, 1, 1);
    scene.frameHook = [] {};
    scene.setObjects({}, {});
    EXPECT_FALSE(scene.frameHook);
    std::vector<std::unique_ptr<BaseObject3D>> one;
    one.push_back(std::make_unique<FakeObject>("x", 1.0f, log));
    EXPECT_THROW(scene.setObjects(std::move(one), {}), std::invalid_argument);
}

TEST_F(Timeline, DestructionDeletesObjectsThenExtras) {
    {
        auto scene = makeScene(1.0f, {{0.0f, 1.0f}, {1.0f, 1.0f}}, 1);
        Extra* kept = scene->keep(std::make_unique<Extra>(log));
        EXPECT_NE(kept, nullptr);
        scene->garbage.push_back(nullptr);  // null entries are skipped
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"delete o0", "delete o1", "delete extra"}));
}

TEST_F(Timeline, ObjectDefaultsAndModelMatrix) {
    FakeObject o("x", 17.0f, log);
    EXPECT_EQ(o.position, Vec3(0.0f));
    EXPECT_EQ(o.startTime, 0);
    EXPECT_FALSE(o.isAlive());  // never started: long finished
    o.start();
    advanceManualClock(16.9);
    EXPECT_TRUE(o.isAlive());
    o.position = Vec3(2, -1.5f, 0);
    Mat4 expected(1.0f);
    expected[3] = Vec4(2, -1.5f, 0, 1);
    EXPECT_EQ(o.modelMatrix(), expected);
}
