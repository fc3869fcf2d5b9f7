// The option rules that every host's reader shares: what each sets, and
// that a refused value leaves the options as they were.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenes/SceneTable.h"
#include "show/OptionRules.h"

// The show's scene count, which bounds scene indices.
const int kScenes = static_cast<int>(showScenes().size());

// All options go into the same `Options`, one after another, and are checked only at the end, so a
// rule that overwrote another's field would show up. Names are given without their leading dashes.
TEST(OptionRules, EachSetsItsOwnField) {
    Options o;
    std::string error;
    ASSERT_TRUE(applyOption(o, kScenes, "mode", "2", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "fixed-step", "29.97", error)) << error;
    // A number may begin with its decimal point.
    ASSERT_TRUE(applyOption(o, kScenes, "until", ".5", error)) << error;
    // Scene 5, 2e1 = 20 seconds, then the file name after the colon. The ending is matched without
    // regard to case, but the name is stored as written.
    ASSERT_TRUE(applyOption(o, kScenes, "shot", "5@2e1:a.Png", error)) << error;
    // An option that is a mere switch comes with an empty value.
    ASSERT_TRUE(applyOption(o, kScenes, "stats", "", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "capture", "Show.WebM", error)) << error;
    // 16384 is the longest side accepted, and a capital X separates as well as a small one.
    ASSERT_TRUE(applyOption(o, kScenes, "size", "16384X1", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "from", "5", error)) << error;
    EXPECT_EQ(o.mode, 2);
    EXPECT_EQ(o.fixedStepFps, 29.97);
    // `until` is optional, so that 0 can be told apart from not given.
    EXPECT_EQ(*o.until, 0.5);
    ASSERT_EQ(o.shots.size(), 1u);
    EXPECT_EQ(o.shots[0].scene, 5);
    EXPECT_EQ(o.shots[0].seconds, 20.0);
    EXPECT_EQ(o.shots[0].file, "a.Png");
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.captureFile, "Show.WebM");
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.height, 1);
    EXPECT_EQ(o.fromScene, 5);
}

TEST(OptionRules, ARefusedValueChangesNothing) {
    // Mostly near misses: a side one above the limit, a scene one past the last, trailing text, a
    // missing half, a negative time, a second @. "speed" is a name that no rule knows.
    const struct {
        const char* name;
        const char* value;
    } bad[] = {{"mode", "0"},       {"fixed-step", "10001"}, {"until", "1s"},   {"shot", "1:x.jpg"}, {"capture", "a.avi"},
               {"size", "16385x1"}, {"size", "640x"},        {"from", "6"},     {"speed", "2"},      {"from", "2@"},
               {"from", "@3"},      {"from", "6@1"},         {"from", "2@-1"},  {"from", "2@1@2"},   {"until", "6@1"},
               {"until", "1@x"}};
    for (const auto& b : bad) {
        // Fresh for each row, so neither a field nor a message left by an earlier row can hide a
        // failure.
        Options o;
        std::string error;
        EXPECT_FALSE(applyOption(o, kScenes, b.name, b.value, error)) << b.name;
        EXPECT_FALSE(error.empty()) << b.name;
        // The message must stay on a single line, whatever the value was.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // From here on the fields must still hold the defaults of a new `Options`.
        EXPECT_EQ(o.mode, 0) << b.name;
        EXPECT_EQ(o.fixedStepFps, 0.0) << b.name;
        EXPECT_FALSE(o.until) << b.name;
        EXPECT_TRUE(o.shots.empty()) << b.name;
        EXPECT_TRUE(o.captureFile.empty()) << b.name;
        EXPECT_EQ(o.width, 0) << b.name;
        EXPECT_EQ(o.height, 0) << b.name;
        EXPECT_EQ(o.fromScene, 0) << b.name;
        EXPECT_EQ(o.fromSeconds, 0.0) << b.name;
        // -1 means that no scene was named, since 0 is a real scene.
        EXPECT_EQ(o.untilScene, -1) << b.name;
    }
}

// Moments of the show, SCENE@SECONDS, for where a run starts and ends.
TEST(OptionRules, FromAndUntilTakeMoments) {
    // A bare number means different things in the two options: for `from` it is a scene, starting
    // at second 0, and for `until` it is seconds of show time, which leaves `untilScene` at -1.
    const struct {
        const char* from;
        const char* until;
        int fromScene;
        double fromSeconds;
        int untilScene;
        double untilSeconds;
    } cases[] = {
        {"2", "10", 2, 0.0, -1, 10.0},
        {"2@12.5", "3@0", 2, 12.5, 3, 0.0},
        {"0@0", "5@1e1", 0, 0.0, 5, 10.0},
        {"4@.25", "4@2.", 4, 0.25, 4, 2.0},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(applyOption(o, kScenes, "from", c.from, error)) << c.from << ": " << error;
        ASSERT_TRUE(applyOption(o, kScenes, "until", c.until, error)) << c.until << ": " << error;
        EXPECT_EQ(o.fromScene, c.fromScene) << c.from;
        EXPECT_EQ(o.fromSeconds, c.fromSeconds) << c.from;
        EXPECT_EQ(o.untilScene, c.untilScene) << c.until;
        EXPECT_EQ(*o.until, c.untilSeconds) << c.until;
    }
}

TEST(OptionRules, CaptureEndingsAreNamedFromTheirList) {
    // The same text appears in the refusal below, so a new ending in the list changes both.
    EXPECT_EQ(captureEndingsText(), ".mp4, .mkv or .webm");
    Options o;
    std::string error;
    EXPECT_FALSE(applyOption(o, kScenes, "capture", "show.avi", error));
    EXPECT_EQ(error, "'show.avi' must end in .mp4, .mkv or .webm");
}

// A shot of a scene before the first one played can never be taken; shots
// in show time, and of that scene or later ones, can.
TEST(OptionRules, ShotsAreCheckedAgainstTheFirstScenePlayed) {
    const struct {
        const char* from;
        const char* shot;
        const char* error;  // "" if the options go together
    } cases[] = {
        {"3", "1@2:a.png", "scene 1 at 2 s can never be taken: the show starts at scene 3"},
        {"5", "4@0.5:a.png", "scene 4 at 0.5 s can never be taken: the show starts at scene 5"},
        {"1", "0@0:a.png", "scene 0 at 0 s can never be taken: the show starts at scene 1"},
        {"3", "3@2:a.png", ""},
        {"3", "5@2:a.png", ""},
        {"3", "2:a.png", ""},  // show time, counted from scene 3
        {"0", "0@1:a.png", ""},
        {"3@5", "3@4.9:a.png", "scene 3 at 4.9 s can never be taken: the show starts at scene 3 at 5 s"},
        {"3@5", "3@5:a.png", ""},
        {"3@5", "4@0:a.png", ""},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        // A shot that fits every start in the table, as scene 5 is the last and the starts there
        // are no later than 5@0. It comes first, so the check has to look beyond the first shot to
        // find the bad one.
        ASSERT_TRUE(applyOption(o, kScenes, "shot", "5@1:fine.png", error)) << error;
        ASSERT_TRUE(applyOption(o, kScenes, "shot", c.shot, error)) << error;
        // Given after the shots on purpose: options may come in any order, so shots can only be
        // judged once all are read.
        ASSERT_TRUE(applyOption(o, kScenes, "from", c.from, error)) << error;
        std::string name;
        // `name` receives the option to blame, and `error` the reason.
        const bool together = checkOptionsTogether(o, name, error);
        // An empty text in the table marks options that are accepted together.
        EXPECT_EQ(together, std::string(c.error).empty()) << c.shot << " from " << c.from;
        if (!together) {
            EXPECT_EQ(name, "shot");
            EXPECT_EQ(error, c.error);
        }
    }
}

// A run cannot end before the moment it starts at.
TEST(OptionRules, UntilAMomentBeforeTheStartIsRefused) {
    // Scenes are compared first and seconds only within the same scene, so 2@20 lies before 3@5
    // although 20 is greater than 5.
    const struct {
        const char* from;
        const char* until;
        bool together;
    } cases[] = {
        {"3@5", "3@4", false}, {"3@5", "2@20", false}, {"3@5", "3@5.1", true},
        {"3@5", "4@0", true},  {"3", "1", true},  // show time counts from the start
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(applyOption(o, kScenes, "from", c.from, error)) << error;
        // Each value is valid by itself and must be accepted here; only the combined check below
        // can refuse the pair.
        ASSERT_TRUE(applyOption(o, kScenes, "until", c.until, error)) << error;
        std::string name;
        EXPECT_EQ(checkOptionsTogether(o, name, error), c.together) << c.from << " until " << c.until;
        if (!c.together) {
            EXPECT_EQ(name, "until");
            // Only the telling part of the message is fixed; the moments around it may be worded
            // freely.
            EXPECT_NE(error.find("is before the start"), std::string::npos) << error;
        }
    }
}

// A capture lays the soundtrack under its frames as they come: a player's
// seek would move the picture away from the file's sound.
// --watch plays with the player's keys, so it too is refused with a capture,
// by its own name.
TEST(OptionRules, PlayerAndCaptureDoNotGoTogether) {
    // The options in the order they are given, whether they go together, and which one is blamed
    // if not. Rows that leave out the last field expect "player".
    const struct {
        std::vector<std::pair<const char*, const char*>> given;
        bool together;
        const char* refused = "player";
    } cases[] = {
        {{{"player", ""}, {"capture", "a.mkv"}}, false},
        {{{"capture", "a.mp4"}, {"player", ""}}, false},
        {{{"player", ""}}, true},
        {{{"capture", "a.webm"}}, true},
        {{{"watch", ""}}, true},
        {{{"watch", ""}, {"capture", "a.mkv"}}, false, "watch"},
        {{{"capture", "a.mkv"}, {"player", ""}, {"watch", ""}}, false, "watch"},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        // Applied in the row's order, so capture is tried both before and after the player; the
        // verdict must not depend on it.
        for (const auto& [name, value] : c.given) ASSERT_TRUE(applyOption(o, kScenes, name, value, error)) << error;
        std::string name;
        EXPECT_EQ(checkOptionsTogether(o, name, error), c.together) << c.given[0].first;
        if (!c.together) {
            // With all three options given, the blame falls on "watch", although "player" was
            // given too.
            EXPECT_EQ(name, c.refused);
            // The message does not name the refused option itself, as that comes back separately
            // in `name`, so one text serves both.
            EXPECT_EQ(error, "cannot go with --capture: a seek would move the picture away from the file's sound");
        }
    }
}

// Since `watch` also sets `player`, a check with capture has to ask about `watch` first; otherwise
// it would blame "player", an option the user may never have typed.
TEST(OptionRules, WatchSetsThePlayerToo) {
    Options o;
    std::string error;
    ASSERT_TRUE(applyOption(o, kScenes, "watch", "", error)) << error;
    EXPECT_TRUE(o.watch);
    EXPECT_TRUE(o.player);
}
