// Command-line options: good and bad use, one clear line and status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/SceneTable.h"
#include "show/CommandLine.h"
#include "show/Stats.h"

namespace {
// The program name goes in first because option parsing starts after argv[0]. The scene count
// comes from the show's table, so the scene numbers accepted here follow that table.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velmorante");
    return parseOptions(static_cast<int>(args.size()), args.data(), static_cast<int>(showScenes().size()));
}
}  // namespace

// An empty exitStatus means the run goes on. A fixedStepFps of 0 stands for no fixed step, which
// leaves the system clock in charge.
TEST(Options, NoOptionsMeansTheMenuAndTheSystemClock) {
    const ParsedOptions p = parse({});
    EXPECT_FALSE(p.exitStatus);
    EXPECT_EQ(p.options.mode, 0);
    EXPECT_EQ(p.options.fixedStepFps, 0.0);
    EXPECT_FALSE(p.options.until);
    EXPECT_TRUE(p.options.shots.empty());
}

// Mixes the two ways to give a value, "--until=30" in one argument and "--fixed-step 60" in two,
// and repeats --shot to show that shots add up in the order given.
TEST(Options, DeterministicRunOptions) {
    const ParsedOptions p = parse({"--mode", "3", "--fixed-step", "60", "--until=30", "--shot", "20:x.png",
                                   "--shot", "2@1.5:dir/a:b.PNG", "--stats", "--size", "641x479"});
    ASSERT_FALSE(p.exitStatus);
    const Options& o = p.options;
    EXPECT_EQ(o.mode, 3);
    EXPECT_EQ(o.fixedStepFps, 60.0);
    EXPECT_EQ(*o.until, 30.0);
    ASSERT_EQ(o.shots.size(), 2u);
    // Without a SCENE@ part the scene is -1 and the seconds are not tied to any scene.
    EXPECT_EQ(o.shots[0].scene, -1);
    EXPECT_EQ(o.shots[0].seconds, 20.0);
    EXPECT_EQ(o.shots[0].file, "x.png");
    EXPECT_EQ(o.shots[1].scene, 2);
    EXPECT_EQ(o.shots[1].seconds, 1.5);
    EXPECT_EQ(o.shots[1].file, "dir/a:b.PNG");  // only the first colon separates
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.width, 641);
    EXPECT_EQ(o.height, 479);
}

// Capture needs a fixed step, so it supplies 60 itself, and an explicit --fixed-step replaces that
// default.
TEST(Options, CaptureDefaultsToSixtyFramesPerSecond) {
    EXPECT_EQ(parse({"--capture", "a.mkv"}).options.fixedStepFps, 60.0);
    EXPECT_EQ(parse({"--capture", "a.webm", "--fixed-step", "30"}).options.fixedStepFps, 30.0);
}

TEST(Options, BadUseExitsWithStatusTwo) {
    // Each entry is one whole command line. With six scenes numbered 0 to 5, "6@1" and "--from 6"
    // are the first values out of range. The repeated --mode holds two values that are each good
    // alone, so the repetition itself is what gets refused.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--mode", "4"},
        {"--mode", "x"},
        {"--fixed-step", "0"},
        {"--fixed-step", "-60"},
        {"--fixed-step", "60fps"},
        {"--fixed-step", "nan"},
        {"--until", "-1"},
        {"--until", "inf"},
        {"--until", ""},
        {"--shot", "20"},
        {"--shot", "20:x.jpg"},
        {"--shot", "-1:x.png"},
        {"--shot", "6@1:x.png"},
        {"--shot", "a@1:x.png"},
        {"--shot", "1:.png"},
        {"--size", "0x480"},
        {"--size", "640"},
        {"--size", "-640x480"},
        {"--size", "640x480x3"},
        {"--capture", "show.avi"},
        {"--from", "6"},
        {"--from", "-1"},
        {"--from", "x"},
        {"--from", "1.5"},
        {"--from", ""},
        {"--mode", "3", "--mode", "2"},
        {"--player", "--capture", "a.mkv"},
        {"--capture", "a.mp4", "--player"},
        {"--watch", "--capture", "a.mkv"},
        // X options are the desktop host's: main takes them out first.
        {"-display"},
        {"-iconic"},
        {"-bogus"},
        {"-iconicx"},
        {"--iconic"},
    };
    for (const auto& args : bad) {
        ::testing::internal::CaptureStderr();
        const ParsedOptions p = parse(args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Failure messages carry the whole command line, since the loop would not otherwise tell
        // which entry failed.
        std::string joined;
        for (const char* a : args) joined += std::string(a) + " ";
        // Has to be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(p.exitStatus) << joined;
        EXPECT_EQ(*p.exitStatus, 2) << joined;
        // One line, naming the program.
        EXPECT_EQ(err.rfind("velmorante: ", 0), 0u) << err;
        // Exactly one newline means the message is ended properly and no second line, such as a
        // usage text, follows it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(Options, FromTakesASceneIndex) {
    EXPECT_EQ(parse({}).options.fromScene, 0);
    // Runs through both ends of the range, 0 and 5; the first refused values, -1 and 6, are in the
    // bad-use list.
    for (int scene = 0; scene <= 5; ++scene) {
        const std::string text = std::to_string(scene);
        const ParsedOptions p = parse({"--from", text.c_str()});
        ASSERT_FALSE(p.exitStatus) << scene;
        EXPECT_EQ(p.options.fromScene, scene);
    }
}

// Text that was asked for goes to standard output with status 0, while the complaints about bad
// use go to standard error with status 2.
TEST(Options, HelpAndVersionExitWithStatusZero) {
    for (const char* flag : {"--help", "--version"}) {
        ::testing::internal::CaptureStdout();
        const ParsedOptions p = parse({flag});
        const std::string out = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(p.exitStatus);
        EXPECT_EQ(*p.exitStatus, 0);
        EXPECT_NE(out.find("velmorante"), std::string::npos) << flag;
    }
    ::testing::internal::CaptureStdout();
    // The result is dropped because only the printed text is looked at, word by word, so the help
    // can be reworded as long as these stay in it.
    parse({"--help"});
    const std::string help = ::testing::internal::GetCapturedStdout();
    for (const char* word : {"--from", "SCENE[@SECONDS]", "--player", "--watch", "--timeline", "-display", "-geometry", "-iconic",
                             "-sync"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

// The rank is the quantile times the count, rounded up, in sorted order: 0.5 * 5 = 2.5 gives the
// 3rd value, 3, and 0.99 * 5 = 4.95 gives the 5th, 5. The input is unsorted on purpose, and an
// empty one yields 0.
TEST(Stats, QuantilesByNearestRank) {
    std::vector<double> v = {5, 1, 4, 2, 3};
    EXPECT_EQ(FrameStats::quantile(v, 0.5), 3.0);
    EXPECT_EQ(FrameStats::quantile(v, 0.99), 5.0);
    std::vector<double> none;
    EXPECT_EQ(FrameStats::quantile(none, 0.5), 0.0);
}

// Checked once every option is read: the order on the command line does not matter.
TEST(Options, AShotBeforeTheFirstScenePlayedIsBadUseInEitherOrder) {
    // The last line puts a shot that can be taken, in scene 4, before the bad one, so checking
    // just the first shot would not pass.
    const std::vector<std::vector<const char*>> orders = {
        {"--from", "3", "--shot", "1@2:a.png"},
        {"--shot", "1@2:a.png", "--from", "3"},
        {"--shot", "4@2:b.png", "--shot", "1@2:a.png", "--mode", "3", "--from", "3"},
    };
    for (const auto& args : orders) {
        ::testing::internal::CaptureStderr();
        const ParsedOptions p = parse(args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(p.exitStatus) << args[0];
        EXPECT_EQ(*p.exitStatus, 2);
        EXPECT_EQ(err, "velmorante: --shot: scene 1 at 2 s can never be taken: the show starts at scene 3\n");
    }
    // Scene 3 itself may hold a shot when the show starts there. "1:b.png" means second 1, not
    // scene 1, so it is not measured against --from.
    EXPECT_FALSE(parse({"--shot", "3@2:a.png", "--shot", "1:b.png", "--from", "3"}).exitStatus);
}
