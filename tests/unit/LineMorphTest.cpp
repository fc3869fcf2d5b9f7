// Line morphs on the manual clock: hold and morph timing, pairing, turning,
// skipped morphs and the shared permutation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "objects/LineMorph.h"

namespace {
// Drives the morphs frame by frame: a test sets the manual clock, calls `advance()` or `update()`
// once, and looks at the lines that would be drawn. A `MorphSequence` works out from the time
// since `startTime` whether it holds a figure or morphs to the next, so `startTime` must be set
// before the first `advance()`. During a morph its transformers move single lines, and the later
// tests run those transformers on their own. The clock is shared by the whole process, which is
// why the fixture switches it on and off around each test.
constexpr TimePoint kStart = kFixedStepEpoch;

class LineMorphClock : public ::testing::Test {
protected:
    void SetUp() override { useManualClock(kStart); }
    // Without this, tests that run later in the same process would still read the frozen time.
    void TearDown() override { useSystemClock(); }
    // Moves the clock to `seconds` after kStart.
    static void at(double seconds) { setManualTime(kStart + static_cast<TimePoint>(std::llround(seconds * 1e7))); }
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Eight polygons over 13.5 s, as the title scene has them.
class PolygonSequence : public LineMorphClock {
protected:
    void SetUp() override {
        // The base must run first: `now()` below has to read the manual clock, not the system's.
        LineMorphClock::SetUp();
        owned = makePolygonGenerators(0.2f);
        std::vector<LineGenerator*> raw;
        for (auto& g : owned) raw.push_back(g.get());
        sequence = std::make_unique<MorphSequence>(raw, 0, 1.0f, 13.5f);
        // Set by hand so that the seconds given to `at()` count from the start of the sequence.
        sequence->startTime = now();
    }
    // Declared before `sequence`, so it is destroyed after it; the sequence is built on raw
    // pointers to these generators.
    std::vector<std::unique_ptr<LineGenerator>> owned;
    std::unique_ptr<MorphSequence> sequence;
};
}  // namespace

TEST_F(PolygonSequence, HoldsAndMorphsTakePointNineSecondsEach) {
    // Eight figures need eight holds and seven morphs, all equally long: 13.5 / 15 = 0.9.
    EXPECT_FLOAT_EQ(sequence->holdTime, 0.9f);
    EXPECT_FLOAT_EQ(sequence->morphTime, 0.9f);
    at(0.5);
    sequence->advance();
    EXPECT_FALSE(sequence->morphing);
    EXPECT_EQ(sequence->currentLines.size(), 3u);

    // The morph's first frame: three lines at the origin, the square's closing
    // line already in place.
    at(0.95);
    sequence->advance();
    EXPECT_TRUE(sequence->morphing);
    ASSERT_EQ(sequence->currentLines.size(), 4u);
    // One transformer for each of the triangle's lines; the square's fourth line has no partner
    // and is simply put in place.
    ASSERT_EQ(sequence->transformers.size(), 3u);
    // A started transformer leaves its line at the origin until its first `update()`, so the first
    // frame of a morph shows these zero lines.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sequence->currentLines[i].start, Vec2(0, 0));
        EXPECT_EQ(sequence->currentLines[i].end, Vec2(0, 0));
    }
    EXPECT_EQ(sequence->currentLines[3].start, owned[1]->lines[3].start);
    EXPECT_EQ(sequence->currentLines[3].end, owned[1]->lines[3].end);

    // Next frame: the lines are on their way, not at the origin any more.
    at(1.4);
    sequence->advance();
    EXPECT_TRUE(sequence->morphing);
    EXPECT_GT(glm::length(sequence->currentLines[0].start), 0.01f);

    // A hold and a morph take 1.8 s together, so 1.85 falls in the square's hold.
    at(1.85);
    sequence->advance();
    EXPECT_FALSE(sequence->morphing);
    EXPECT_EQ(sequence->currentLines.size(), 4u);

    // The decagon is held from 12.6 s on and stays.
    for (double t : {12.65, 13.4, 20.0, 100.0}) {
        at(t);
        // The first of these calls jumps from the square straight to the decagon: the figure
        // follows from the time, not from the number of calls. The decagon's hold starts at 7 *
        // 1.8 = 12.6 s.
        sequence->advance();
        EXPECT_EQ(sequence->currentLines.size(), 10u) << t;
    }
    EXPECT_FALSE(sequence->morphing);
}

TEST_F(PolygonSequence, MorphEndsOnTheTargetLinesOfDistinctTargets) {
    // One frame early in the morph is needed to create the transformers before the frame near the
    // end.
    at(0.92);
    sequence->advance();
    at(1.79);  // within 0.03 s of the morph's end: snapped
    sequence->advance();
    ASSERT_TRUE(sequence->morphing);
    const auto& square = owned[1]->lines;
    // Marks target lines already claimed, so two source lines that land on the same target fail
    // the test.
    std::vector<bool> hit(4, false);
    for (int i = 0; i < 3; ++i) {
        const Line& l = sequence->currentLines[i];
        bool found = false;
        // Only the square's first three lines are targets here; the fourth is the closing line
        // that was in place from the start.
        for (int k = 0; k < 3; ++k) {
            // A line may arrive with its ends swapped, since the pairing is free to cross them.
            const bool same = (l.start == square[k].start && l.end == square[k].end) ||
                              (l.start == square[k].end && l.end == square[k].start);
            if (same && !hit[k]) hit[k] = found = true;
        }
        EXPECT_TRUE(found) << "line " << i;
    }
}

TEST_F(PolygonSequence, AFrameLateByMoreThanPointThreeSkipsTheMorph) {
    at(0.5);
    sequence->advance();
    at(1.25);  // 0.35 s after the hold ended
    sequence->advance();
    EXPECT_FALSE(sequence->morphing);
    // While the morph is skipped the triangle stays on screen.
    EXPECT_EQ(sequence->currentLines.size(), 3u);
    EXPECT_TRUE(sequence->transformers.empty());
    at(1.9);
    sequence->advance();
    EXPECT_FALSE(sequence->morphing);
    EXPECT_EQ(sequence->currentLines.size(), 4u);  // the square appears at once
}

TEST(MorphSequence, FiveFiguresOverTheCellularSceneTime) {
    std::vector<std::unique_ptr<LineGenerator>> owned = makePolygonGenerators(0.2f);
    std::vector<LineGenerator*> raw;
    // The first five polygons, with 3 to 7 sides.
    for (int i = 0; i < 5; ++i) raw.push_back(owned[i].get());
    MorphSequence sequence(raw, 1, 1.0f, 17.41f);
    // Five holds and four morphs: 17.41 / 9 = 1.934.
    EXPECT_NEAR(sequence.holdTime, 1.934f, 0.001f);
    EXPECT_FLOAT_EQ(sequence.morphTime, sequence.holdTime);
}

TEST_F(LineMorphClock, SameCalendarSecondDrawsTheSamePermutation) {
    srandFromCalendar();
    const std::vector<int> first = randomPermutation(10);
    // The manual clock has not moved since the first seeding, so the second one sees the same
    // calendar second.
    srandFromCalendar();
    EXPECT_EQ(randomPermutation(10), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, a permutation of ten must read 0 to 9, with no value missing or repeated.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_TRUE(randomPermutation(0).empty());
}

TEST_F(LineMorphClock, LinearPairingChoosesTheShorterWay) {
    // A target line and the points that the source's start and end must reach once the pairing is
    // chosen.
    struct Case {
        Line target;
        Vec2 startGoesTo;
        Vec2 endGoesTo;
    };
    // The sums noted below are squared distances. For the first target, straight gives 2 + 2 = 4
    // and crossed gives 1 + 1 = 2.
    const Line source{{0, 0}, {1, 0}};
    const Case cases[] = {
        {{{1, 1}, {0, 1}}, {0, 1}, {1, 1}},  // crossed (2) is not greater than straight (4)
        {{{0, 1}, {1, 1}}, {0, 1}, {1, 1}},  // straight (2) against crossed (4)
        {{{0, 0}, {0, 0}}, {0, 0}, {0, 0}},  // a tie pairs crossed
    };
    for (const Case& c : cases) {
        Line2LineTransformerLinear t(1.0f, source, c.target);
        t.start();
        EXPECT_EQ(t.line.start, Vec2(0, 0));
        // The origin again, although the source ends at (1, 0): the source only shows from the
        // first `update()` on.
        EXPECT_EQ(t.line.end, Vec2(0, 0));
        advanceManualClock(0.5);
        t.update();
        // Half of the one-second duration has passed, so each end is at the mean of its source and
        // its goal; in the first case the start is at (0, 0.5).
        expectNear(t.line.start, (source.start + c.startGoesTo) * 0.5f);
        expectNear(t.line.end, (source.end + c.endGoesTo) * 0.5f);
        advanceManualClock(0.5);
        t.update();
        // At full time the goal is compared exactly, without tolerance.
        EXPECT_EQ(t.line.start, c.startGoesTo);
        EXPECT_EQ(t.line.end, c.endGoesTo);
    }
}

TEST_F(LineMorphClock, PolarTurnsCounterClockwiseThroughPi) {
    // The source points along 0 degrees and the target along 180, both with length 1, so only
    // position and angle change.
    Line2LineTransformerPolar t(1.0f, Line{{0, 0}, {1, 0}}, Line{{2, 0.5f}, {1, 0.5f}});
    t.start();
    EXPECT_EQ(t.line.end, Vec2(0, 0));
    advanceManualClock(0.5);
    t.update();
    // The start moves in a straight line while the angle turns: halfway it is at (1, 0.25), and
    // the end lies one unit above it at 90 degrees.
    expectNear(t.line.start, Vec2(1, 0.25f));
    expectNear(t.line.end, Vec2(1, 1.25f));  // pointing up: half a turn counter-clockwise
    advanceManualClock(0.5);
    t.update();
    expectNear(t.line.start, Vec2(2, 0.5f));
    expectNear(t.line.end, Vec2(1, 0.5f));
}

TEST_F(LineMorphClock, FigureWithFewerLinesThanItsSourceStaysInBounds) {
    LineGeneratorPolygon square(4, 0.2f), triangle(3, 0.2f);
    square.generate();
    triangle.generate();
    // Two holds and one morph share 3 s, one second each, so 1.1 s is just inside the morph and
    // not late enough to skip it.
    MorphSequence sequence({&square, &triangle}, 0, 1.0f, 3.0f);
    sequence.startTime = now();
    at(1.1);
    sequence.advance();
    EXPECT_TRUE(sequence.morphing);
    // During the morph the count follows the square's four source lines, although the triangle
    // offers only three targets.
    EXPECT_EQ(sequence.currentLines.size(), 4u);
}
