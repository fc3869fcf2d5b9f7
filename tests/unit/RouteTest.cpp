// Routes, block routes, the camera rig and the orbit table on the manual clock.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "base/Random.h"
#include "routes/Orbits.h"
#include "routes/Route.h"

namespace {
// Moves routes and orbits along a hand-driven clock and compares their positions with values
// worked out by hand. The clock counts ticks of which 10,000,000 make a second, and nothing
// advances it except the tests. A position therefore changes only when a test first moves the
// clock and then calls update, and reading a field before that update gives the old value. The
// orbit tests also depend on the global random generator, so they seed it before building a table.
constexpr TimePoint kStart = 17'000'000'000'000'000LL;

// The clock is global, so each test begins at the same instant and hands the system clock back, or
// later tests would run on a frozen one.
class RouteClock : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kStart); }
    void TearDown() override { useSystemClock(); }
};
}  // namespace

TEST_F(RouteClock, RouteInterpolatesAndSnapsNearItsEnd) {
    struct Case {
        double at;
        Vec3 expected;
    };
    const Case cases[] = {
        {1.0, Vec3(0.5f, 1.0f, 1.5f)},
        {1.96, Vec3(0.98f, 1.96f, 2.94f)},  // 0.04 s before the end: still moving
        {1.98, Vec3(1.0f, 2.0f, 3.0f)},     // within 0.03 s: exactly the end
        {5.0, Vec3(1.0f, 2.0f, 3.0f)},      // after the end: no overshoot
    };
    for (const Case& c : cases) {
        Route r(Vec3(0.0f), Vec3(1, 2, 3), Vec3(0.0f), Vec3(4, 4, 4), 2.0f);
        r.startTime = now();
        // Seconds become ticks: 1.0 gives 10,000,000, half of the 2 s route, hence the midpoint
        // (0.5, 1, 1.5).
        setManualTime(kStart + static_cast<TimePoint>(c.at * 1e7));
        r.update();
        EXPECT_NEAR(r.current.x, c.expected.x, 1e-5f) << c.at;
        EXPECT_NEAR(r.current.y, c.expected.y, 1e-5f) << c.at;
        EXPECT_NEAR(r.current.z, c.expected.z, 1e-5f) << c.at;
        // Rewinds for the next case, whose startTime is read from the clock. Left at 1.0 s, the
        // 1.96 case would see only 0.96 s elapsed.
        setManualTime(kStart);
    }
}

TEST_F(RouteClock, RouteNeverStartedSitsAtItsEnd) {
    Route r(Vec3(0.0f), Vec3(1, 2, 3), Vec3(0.0f), Vec3(4, 5, 6), 2.0f);
    EXPECT_EQ(r.current, Vec3(0.0f));  // nothing computed before the first update
    EXPECT_EQ(r.current2, Vec3(0.0f));
    r.update();
    EXPECT_EQ(r.current, Vec3(1, 2, 3));
    EXPECT_EQ(r.current2, Vec3(4, 5, 6));
}

// The expected delta is end minus start, (2,2,2) - (1,1,1), and current2 is still the second
// vector's start because no update has run.
TEST_F(RouteClock, AssignFromCopiesEveryField) {
    Route a(Vec3(1, 1, 1), Vec3(2, 2, 2), Vec3(3, 3, 3), Vec3(4, 4, 4), 7.0f);
    a.startTime = 42;
    Route b;
    b.assignFrom(a);
    EXPECT_EQ(b.startTime, 42);
    EXPECT_EQ(b.duration, 7.0f);
    EXPECT_EQ(b.delta, Vec3(1, 1, 1));
    EXPECT_EQ(b.current2, Vec3(3, 3, 3));
}

// The six legs alternate between x and y, each covering a sixth of that axis's distance, here 1
// unit. Each axis gets only three legs, so the walk rests at (3,3,0), half of the (6,6,0) asked
// for.
TEST_F(RouteClock, BlockRouteWalksAHalfStaircase) {
    BlockRoute r(Vec3(0.0f), Vec3(6, 6, 0), Vec3(0.0f), Vec3(0.0f), 6.0f);
    EXPECT_EQ(r.current, Vec3(0.0f));
    ASSERT_EQ(r.segments.size(), 6u);
    struct Stop {
        double at;
        Vec3 expected;
    };
    // Legs of one second each; the clock starts at the first update.
    const Stop stops[] = {{0.99, Vec3(1, 0, 0)}, {1.99, Vec3(1, 1, 0)}, {2.99, Vec3(2, 1, 0)},
                          {3.99, Vec3(2, 2, 0)}, {4.99, Vec3(3, 2, 0)}, {6.0, Vec3(3, 3, 0)},
                          {9.0, Vec3(3, 3, 0)}};
    std::size_t next = 0;
    // Small steps are needed because an update moves on by at most one leg. Each stop is checked
    // on the first frame at or past its time: 0.99 is met by frame 60, at t = 1.0.
    for (int frame = 0; frame <= 9 * 60 && next < std::size(stops); ++frame) {
        r.update();
        const double t = frame / 60.0;
        if (t >= stops[next].at) {
            EXPECT_NEAR(r.current.x, stops[next].expected.x, 1e-4f) << "t " << t;
            EXPECT_NEAR(r.current.y, stops[next].expected.y, 1e-4f) << "t " << t;
            EXPECT_EQ(r.current.z, 0.0f);
            ++next;
        }
        advanceManualClock(1.0 / 60.0);
    }
    // Without this the test could pass after leaving the loop with stops unchecked.
    EXPECT_EQ(next, std::size(stops));
    EXPECT_GE(r.segmentIndex, 6u);  // keeps counting past the last leg
    EXPECT_EQ(r.current2, Vec3(0.0f));
}

// The second vector is not cut into legs: after 3 of 6 s it is halfway to (2,4,6), so x is 1 and z
// is 3, and it does go on to its full end.
TEST_F(RouteClock, BlockRouteSecondVectorRunsTheWholeDuration) {
    BlockRoute r(Vec3(0.0f), Vec3(6, 6, 0), Vec3(0.0f), Vec3(2, 4, 6), 6.0f);
    r.update();  // starts the clocks
    advanceManualClock(3.0);
    r.update();
    EXPECT_NEAR(r.current2.x, 1.0f, 1e-5f);
    EXPECT_NEAR(r.current2.z, 3.0f, 1e-5f);
}

TEST_F(RouteClock, BlockRouteChangesAtMostOneLegPerUpdate) {
    BlockRoute r(Vec3(0.0f), Vec3(6, 6, 0), Vec3(0.0f), Vec3(0.0f), 6.0f);
    r.update();
    // Although 3.5 s have passed, the index goes from 0 to 1 and not to 3; long frames delay the
    // staircase instead of skipping corners.
    advanceManualClock(3.5);  // three legs' worth of time in one frame
    r.update();
    EXPECT_EQ(r.segmentIndex, 1u);
    EXPECT_EQ(r.current, Vec3(1, 0, 0));  // the new leg starts from its start
}

TEST_F(RouteClock, CameraRigLooksFromTheCurrentEye) {
    CameraRig rig(Vec3(1, 0, 5), Vec3(5, 0, 5), Vec3(1, 0, 2.5f), Vec3(5, 0, 2.5f), Vec3(0, 1, 0),
                  Vec3(0, 1, 0), 27.0f);
    rig.start();
    // Half of the 27 s duration, so the eye's x is midway between 1 and 5.
    advanceManualClock(13.5);
    rig.eye.update();
    rig.target.update();
    rig.up.update();
    EXPECT_NEAR(rig.eye.current.x, 3.0f, 1e-5f);
    EXPECT_EQ(rig.viewMatrix(), lookAt(rig.eye.current, rig.target.current, rig.up.current));
}

// The 25 points form a 5 x 5 grid stored row by row, with cells 0.2 wide. A point may stray at
// most 0.1 from its centre, which keeps it inside its own cell.
TEST_F(RouteClock, OrbitsStartOnTheCellCentresAndStayWithinTheirCells) {
    srandShow(7);
    OrbitTable orbits;
    orbits.initOrbits();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            // The comparison is exact, so the sum is formed in double and rounded to float once.
            EXPECT_EQ(orbits.orbitX[5 * row + column], static_cast<float>(0.1 + 0.2 * column));
            EXPECT_EQ(orbits.orbitY[5 * row + column], static_cast<float>(0.1 + 0.2 * row));
        }
    }
    for (int frame = 0; frame < 60 * 12; ++frame) {
        advanceManualClock(1.0 / 60.0);
        orbits.updateOrbits();
        for (int k = 0; k < 25; ++k) {
            // Column is k % 5 and row is k / 5: point 7 belongs to column 2, row 1, centred on
            // (0.5, 0.3).
            const float dx = orbits.orbitX[k] - static_cast<float>(0.1 + 0.2 * (k % 5));
            const float dy = orbits.orbitY[k] - static_cast<float>(0.1 + 0.2 * (k / 5));
            ASSERT_LE(std::sqrt(dx * dx + dy * dy), 0.1f + 1e-5f) << "point " << k << " frame " << frame;
            ASSERT_GE(orbits.orbitRoutes[k].current.x, -1e-6f);
        }
    }
}

TEST_F(RouteClock, OrbitDrawsTwoNumbersPerPointAndAlternatesTurns) {
    srandShow(3);
    OrbitTable orbits;
    orbits.initOrbits();
    // 25 points x (angle, direction) draws.
    srandShow(3);
    for (int i = 0; i < 50; ++i) randShow();
    // The 51st number after seeding; a table that drew more or fewer than 50 would leave a
    // different one next.
    const int after = randShow();
    srandShow(3);
    OrbitTable again;
    again.initOrbits();
    EXPECT_EQ(randShow(), after);

    // Point 0: a turn ends after D; the next one turns the other way.
    const Route first = orbits.orbitRoutes[0];
    const bool grew = first.to.x > first.from.x;
    // Slightly past the end, so that this update replaces the finished turn with a new one.
    advanceManualClock(OrbitTable::kTurnSeconds + 0.02);
    orbits.updateOrbits();
    // Refers to the same slot after the update, while first is a copy and still holds the finished
    // turn.
    const Route& second = orbits.orbitRoutes[0];
    EXPECT_EQ(second.duration, OrbitTable::kTurnSeconds);
    EXPECT_EQ(second.to.x > second.from.x, !grew);
    EXPECT_NEAR(second.to.y - second.from.y, grew ? -6.2831855f : 6.2831855f, 1e-5f);
}
