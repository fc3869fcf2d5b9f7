// --from at a moment against a whole run: at a fixed step, the first frame a
// run started anywhere presents is byte for byte the frame a whole run
// presents at that moment. Twelve moments: every scene's start, inside
// scenes, inside endings of each kind (read from the frame just drawn or the
// one last shown, wiped, faded or curtained) and an ending's first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace {
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

const char* const kMoments[] = {
    "0@0",    "1@0",   "2@0",    "3@0",    "4@0",     "5@0",  // every scene's start
    "0@9.3",  "4@13.7",                                       // inside scenes
    "1@29.5", "2@13.3", "3@19.9",                             // inside endings
    "4@24.21",                                                // the curtain's first frame
};

std::string fileName(const std::string& moment) {
    std::string name = moment;
    for (char& c : name) {
        if (c == '@' || c == '.') c = '_';
    }
    return name + ".png";
}

// A whole run's shots at every moment, then one run from each moment; the
// first frame of each equals the whole run's.
void expectFromEqualsWholeRun(const std::string& size, const std::string& fps) {
    const std::string dir = showDir("exact-" + size + "-" + fps);
    const std::vector<std::string> common = {"--mode", "2", "--size", size, "--fixed-step", fps};
    std::vector<std::string> whole = common;
    // Nothing after the last moment, scene 5's start, is needed.
    whole.insert(whole.end(), {"--until", "5@0.5"});
    for (const char* moment : kMoments) whole.insert(whole.end(), {"--shot", std::string(moment) + ":whole-" + fileName(moment)});
    const ProgramRun run = runProgram(whole, "", kQuietAudio, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    for (const char* moment : kMoments) {
        SCOPED_TRACE(::testing::Message() << "--from " << moment << " at " << size << ", " << fps << " FPS");
        std::vector<std::string> from = common;
        from.insert(from.end(), {"--from", moment, "--until", "0", "--shot", std::string(moment) + ":from-" + fileName(moment)});
        const ProgramRun single = runProgram(from, "", kQuietAudio, dir);
        ASSERT_EQ(single.exitStatus, 0) << single.err;
        const PngImage expected = readPng(dir + "/whole-" + fileName(moment));
        const PngImage actual = readPng(dir + "/from-" + fileName(moment));
        ASSERT_FALSE(expected.rgb.empty());
        ASSERT_EQ(actual.width, expected.width);
        ASSERT_EQ(actual.height, expected.height);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.rgb.size(); ++i) differing += actual.rgb[i] != expected.rgb[i];
        EXPECT_EQ(differing, 0u) << "bytes that differ from the whole run's frame";
    }
}
}  // namespace

TEST(ExactMomentsLarge, FromEqualsAWholeRunAtSixtyAndFiftyFramesPerSecond) {
    expectFromEqualsWholeRun("1024x720", "60");
    expectFromEqualsWholeRun("1024x720", "50");
}

TEST(ExactMomentsOdd, FromEqualsAWholeRunAtSixtyAndFiftyFramesPerSecond) {
    expectFromEqualsWholeRun("641x479", "60");
    expectFromEqualsWholeRun("641x479", "50");
}
