// The desktop's X options: taken off the command line before the show reads
// it, kept for GLUT and the window's size and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/XOptions.h"

namespace {
// takeXOptions on "velmorante" and `args`; the show's words come back.
bool take(std::vector<const char*> args, std::vector<std::string>& showWords) {
    // The name goes in first so that args looks like argv, and args.data() is read afterwards
    // because the insert can move the elements.
    args.insert(args.begin(), "velmorante");
    return takeXOptions(static_cast<int>(args.size()), args.data(), showWords);
}
}  // namespace

// The X options go to GLUT, with their argument, in order and wherever they
// stand; everything else stays the program's.
TEST(XOptions, AreSplitFromTheProgramsOwn) {
    struct Case {
        std::vector<std::string> words, program, glut;
    };
    // An argument stays with its option: "-display :1 --until 2" leaves "--until 2" for the
    // program. "-0-0" counts as the geometry's argument although it begins with a dash, and the
    // unknown "-bogus" passes through without an error.
    const Case cases[] = {
        {{}, {}, {}},
        {{"--mode", "3"}, {"--mode", "3"}, {}},
        {{"-iconic", "--mode", "3", "-sync"}, {"--mode", "3"}, {"-iconic", "-sync"}},
        {{"-display", ":1", "--until", "2"}, {"--until", "2"}, {"-display", ":1"}},
        {{"--until", "2", "-display", "host:0.0"}, {"--until", "2"}, {"-display", "host:0.0"}},
        {{"-direct", "-indirect", "-gldebug"}, {}, {"-direct", "-indirect", "-gldebug"}},
        {{"-geometry", "300x200+5+6", "--stats"}, {"--stats"}, {"-geometry", "300x200+5+6"}},
        {{"-geometry", "-0-0"}, {}, {"-geometry", "-0-0"}},
        {{"-bogus", "--from=2"}, {"-bogus", "--from=2"}, {}},  // refused later, by the show's parser
    };
    for (const Case& c : cases) {
        std::vector<std::string> program;
        XOptions x;
        std::string error;
        ASSERT_TRUE(splitXOptions(c.words, program, x, error)) << error;
        EXPECT_EQ(program, c.program);
        EXPECT_EQ(x.glutArguments, c.glut);
    }
}

// Goes through takeXOptions and reads the outcome back with keptXOptions, so it covers the state
// that lasts between calls. In "320x240-0+5" the x offset is 0 from the right edge and y is 5 from
// the top.
TEST(XOptions, MainKeepsThemForTheWindowAndHandsTheShowTheRest) {
    std::vector<std::string> words;
    ASSERT_TRUE(take({"-iconic", "--mode", "3", "-geometry", "320x240-0+5", "-display", ":7"}, words));
    EXPECT_EQ(words, (std::vector<std::string>{"velmorante", "--mode", "3"}));
    // The checks through kept come before the second take below, which changes what is kept.
    const XOptions& kept = keptXOptions();
    EXPECT_EQ(kept.programName, "velmorante");
    EXPECT_EQ(kept.glutArguments,
              (std::vector<std::string>{"-iconic", "-geometry", "320x240-0+5", "-display", ":7"}));
    EXPECT_TRUE(kept.geometry.size);
    EXPECT_EQ(kept.geometry.width, 320);
    EXPECT_TRUE(kept.geometry.xFromRight);
    EXPECT_EQ(kept.geometry.y, 5);
    // A later command line replaces what was kept.
    ASSERT_TRUE(take({"--stats"}, words));
    EXPECT_TRUE(keptXOptions().glutArguments.empty());
    EXPECT_FALSE(keptXOptions().geometry.size);
}

TEST(XOptions, BadUseIsOneLineOnStderr) {
    // In turn: an argument missing at the end, another option where the argument belongs, a size
    // without a height, a zero width, an x offset without y, a stray character after a complete
    // geometry, and a width that is too large.
    const std::vector<std::vector<const char*>> bad = {
        {"-display"},
        {"-geometry"},
        {"-geometry", "--mode", "3"},
        {"-display", "-iconic"},
        {"-geometry", "640"},
        {"-geometry", "0x480"},
        {"-geometry", "640x480+10"},
        {"-geometry", "640x480+10+10x"},
        {"--mode", "3", "-geometry", "16385x480"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const char* a : args) joined += std::string(a) + " ";
        std::vector<std::string> words;
        ::testing::internal::CaptureStderr();
        // Only this call is captured. GetCapturedStderr also ends the capture, which googletest
        // needs before the next round can start another.
        const bool taken = take(args, words);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(taken) << joined;
        // One line, naming the program.
        EXPECT_EQ(err.rfind("velmorante: -", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// x and y hold plain distances and the flags hold the side they are measured from: "+0-20" gives y
// 20 with yFromBottom set. Parts left out of the text are expected as zero.
TEST(XOptions, GeometryTellsWhichPartsWereGiven) {
    struct Case {
        const char* text;
        bool size;
        int width, height;
        bool position;
        int x, y;
        bool fromRight, fromBottom;
    };
    const Case cases[] = {
        {"300x200+5+6", true, 300, 200, true, 5, 6, false, false},
        {"=640X480", true, 640, 480, false, 0, 0, false, false},
        {"+0-20", false, 0, 0, true, 0, 20, false, true},
        {"800x600-10+0", true, 800, 600, true, 10, 0, true, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto g = parseGeometry(c.text, error);
        // Stops the test here on a failed parse, since the checks below dereference g.
        ASSERT_TRUE(g) << c.text << ": " << error;
        EXPECT_EQ(g->size, c.size) << c.text;
        EXPECT_EQ(g->width, c.width) << c.text;
        EXPECT_EQ(g->height, c.height) << c.text;
        EXPECT_EQ(g->position, c.position) << c.text;
        EXPECT_EQ(g->x, c.x) << c.text;
        EXPECT_EQ(g->y, c.y) << c.text;
        EXPECT_EQ(g->xFromRight, c.fromRight) << c.text;
        EXPECT_EQ(g->yFromBottom, c.fromBottom) << c.text;
    }
    // "-" offsets count from the far edges to the window's own.
    std::string error;
    int x = 0, y = 0;
    // The window is 640x480 on a 1280x1024 screen: x is 1280 - 640 - 0 = 640 and y is 1024 - 480 -
    // 10 = 534.
    geometryCorner(*parseGeometry("-0-10", error), 640, 480, 1280, 1024, x, y);
    EXPECT_EQ(x, 640);
    EXPECT_EQ(y, 534);
    geometryCorner(*parseGeometry("+7+9", error), 640, 480, 1280, 1024, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}
