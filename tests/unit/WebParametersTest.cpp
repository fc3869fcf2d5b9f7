// The page's URL parameters onto the show's options, built natively with
// the browser's reader (web_parameters_tests, not unit_tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneTable.h"
#include "show/OptionRules.h"
#include "show/Options.h"
#include "web/Parameters.h"

// The show's scene count, which bounds scene indices.
const int kScenes = static_cast<int>(showScenes().size());

TEST(WebParameters, FillTheOptionsAsTheCommandLineWould) {
    Options o;
    std::string error;
    ASSERT_TRUE(readWebParameters({"mode=3", "fixed-step=60", "shot=2@1.5", "from=2", "until=30", "shot=20",
                                   "stats=1"}, kScenes,
                                  o, error))
        << error;
    EXPECT_EQ(o.mode, 3);
    EXPECT_EQ(o.fixedStepFps, 60.0);
    EXPECT_EQ(o.fromScene, 2);
    ASSERT_TRUE(o.until);
    EXPECT_EQ(*o.until, 30.0);
    EXPECT_TRUE(o.stats);
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_EQ(o.shots[0].scene, 2);
    EXPECT_EQ(o.shots[0].seconds, 1.5);
    EXPECT_EQ(o.shots[0].file, "/shots/0.png");
    // A shot without SCENE@ gets scene -1, which marks its seconds as not tied to one scene.
    EXPECT_EQ(o.shots[1].scene, -1);
    EXPECT_EQ(o.shots[1].seconds, 20.0);
    EXPECT_EQ(o.shots[1].file, "/shots/1.png");
    EXPECT_EQ(shotFile(1), std::string(kShotsFolder) + "/1.png");

    Options at;
    ASSERT_TRUE(readWebParameters({"t=42.5"}, kScenes, at, error)) << error;
    ASSERT_TRUE(at.fromShowSeconds);
    EXPECT_EQ(*at.fromShowSeconds, 42.5);
    // t fills fromShowSeconds while from fills fromScene. The first Options was given from, so
    // this one has to stay empty.
    EXPECT_FALSE(o.fromShowSeconds);

    Options none;
    // A bare stats counts as stats=1. The parameters that were not given leave their defaults: 0
    // for mode and frame rate, and no shots.
    ASSERT_TRUE(readWebParameters({"stats"}, kScenes, none, error)) << error;
    EXPECT_TRUE(none.stats);
    EXPECT_EQ(none.mode, 0);
    EXPECT_EQ(none.fixedStepFps, 0.0);
    EXPECT_TRUE(none.shots.empty());
}

TEST(WebParameters, BadOnesGiveOneReasonNamingTheParameter) {
    // Begins with the closing quote, because each case puts the opening quote and its bad value in
    // front. The range 0 to 5 is written out here and in the from case, while kScenes follows the
    // scene table, so a change in the number of scenes means changing these texts.
    const std::string shotUsage =
        "' is not [SCENE@]SECONDS (SCENE a scene index from 0 to 5, SECONDS a non-negative decimal number)";
    // Each row pairs a parameter list with the full text of its one error. Mode takes the exact
    // spelling, so 03 fails although its value is 3, and a name without a value is reported with
    // an empty one. A shot cannot name its file here, and capture and size are refused as unknown.
    const struct {
        std::vector<std::string> parameters;
        std::string error;
    } cases[] = {
        {{"fixed-step=fast"}, "fixed-step: 'fast' is not a frame rate (a number above 0 and at most 10000)"},
        {{"mode=4"}, "mode: '4' is not 1, 2 or 3"},
        {{"mode=03"}, "mode: '03' is not 1, 2 or 3"},
        {{"mode"}, "mode: '' is not 1, 2 or 3"},
        {{"from=6"}, "from: '6' is not a scene index from 0 to 5"},
        {{"until=-1"}, "until: '-1' is not a number of seconds (a non-negative decimal number)"},
        {{"shot=2@x"}, "shot: '2@x" + shotUsage},
        {{"shot=6@1"}, "shot: '6@1" + shotUsage},
        {{"shot=1:x.png"}, "shot: '1:x.png" + shotUsage},
        {{"stats=2"}, "stats: '2' is not 1 (or leave it empty)"},
        {{"t=soon"}, "t: 'soon' is not a number of seconds (a non-negative decimal number)"},
        {{"t=-3"}, "t: '-3' is not a number of seconds (a non-negative decimal number)"},
        {{"t=5", "from=2"}, "t: give t or from, not both"},
        {{"speed=2"}, "'speed' is not a parameter of the show (mode, fixed-step, from, t, until, shot, stats)"},
        {{"capture=a.mp4"}, "'capture' is not a parameter of the show (mode, fixed-step, from, t, until, shot, stats)"},
        {{"size=640x480"}, "'size' is not a parameter of the show (mode, fixed-step, from, t, until, shot, stats)"},
        {{"mode=3", "until=1", "mode=2"}, "mode: given more than once"},
        {{"stats", "stats=1"}, "stats: given more than once"},
        {{"until=1", "mode=9", "from=x"}, "mode: '9' is not 1, 2 or 3"},  // the first bad one
        // Checked once all are read, whatever their order.
        {{"shot=1@2", "from=3"}, "shot: scene 1 at 2 s can never be taken: the show starts at scene 3"},
        {{"from=3", "shot=3@1", "shot=1@2"}, "shot: scene 1 at 2 s can never be taken: the show starts at scene 3"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so that neither a value nor a message left by one case can affect
        // the next.
        Options o;
        std::string error;
        EXPECT_FALSE(readWebParameters(c.parameters, kScenes, o, error)) << c.parameters[0];
        // Compares the whole message, so a change of wording in the rules has to be repeated in
        // the table.
        EXPECT_EQ(error, c.error) << c.parameters[0];
    }
}

// Page and command line share the rules: the same value, the same reason.
TEST(WebParameters, GiveTheCommandLinesReasons) {
    // No verdict is written down for the twelve pairs, only that both readers agree. The values
    // cover text, a negative number, one too large for a double, and a 7 that is a fine frame rate
    // or time but lies past the last scene index.
    for (const char* name : {"fixed-step", "from", "until"}) {
        for (const char* value : {"x", "-1", "1e999", "7"}) {
            Options web;
            std::string webError;
            const bool webTook = readWebParameters({std::string(name) + "=" + value}, kScenes, web, webError);
            Options desktop;
            std::string desktopError;
            // The same name and value go straight to the shared rule, into Options of their own,
            // so the outcome does not depend on what the page's reader stored.
            const bool desktopTook = applyOption(desktop, kScenes, name, value, desktopError);
            EXPECT_EQ(webTook, desktopTook) << name << '=' << value;
            if (!webTook) {
                // The rule's reason does not name the option; the page's reader puts the name and
                // a colon in front. The texts are compared only after a refusal, as there is no
                // reason to compare otherwise.
                EXPECT_EQ(webError, std::string(name) + ": " + desktopError) << name << '=' << value;
            }
        }
    }
}
