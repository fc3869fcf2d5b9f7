// The option rules that every host's reader shares: what each sets, and
// that a refused value leaves the options as they were.
#include <gtest/gtest.h>

#include <string>

#include "scenes/SceneTable.h"
#include "show/OptionRules.h"

// The show's scene count, which bounds scene indices.
const int kScenes = static_cast<int>(showScenes().size());

TEST(OptionRules, EachSetsItsOwnField) {
    Options o;
    std::string error;
    ASSERT_TRUE(applyOption(o, kScenes, "mode", "2", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "fixed-step", "29.97", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "until", ".5", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "shot", "5@2e1:a.Png", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "stats", "", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "capture", "Show.WebM", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "size", "16384X1", error)) << error;
    ASSERT_TRUE(applyOption(o, kScenes, "from", "5", error)) << error;
    EXPECT_EQ(o.mode, 2);
    EXPECT_EQ(o.fixedStepFps, 29.97);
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
    const struct {
        const char* name;
        const char* value;
    } bad[] = {{"mode", "0"},       {"fixed-step", "10001"}, {"until", "1s"}, {"shot", "1:x.jpg"}, {"capture", "a.avi"},
               {"size", "16385x1"}, {"size", "640x"},        {"from", "6"},   {"speed", "2"}};
    for (const auto& b : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(applyOption(o, kScenes, b.name, b.value, error)) << b.name;
        EXPECT_FALSE(error.empty()) << b.name;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(o.mode, 0) << b.name;
        EXPECT_EQ(o.fixedStepFps, 0.0) << b.name;
        EXPECT_FALSE(o.until) << b.name;
        EXPECT_TRUE(o.shots.empty()) << b.name;
        EXPECT_TRUE(o.captureFile.empty()) << b.name;
        EXPECT_EQ(o.width, 0) << b.name;
        EXPECT_EQ(o.height, 0) << b.name;
        EXPECT_EQ(o.fromScene, 0) << b.name;
    }
}

TEST(OptionRules, CaptureEndingsAreNamedFromTheirList) {
    EXPECT_EQ(captureEndingsText(), ".mp4, .mkv or .webm");
    Options o;
    std::string error;
    EXPECT_FALSE(applyOption(o, kScenes, "capture", "show.avi", error));
    EXPECT_EQ(error, "'show.avi' must end in .mp4, .mkv or .webm");
}
