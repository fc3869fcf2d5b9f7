// The player's keys in a running show, as real X key events: space pauses
// (show time and the soundtrack stand still), Home and Right seek while
// paused, and the window then shows the very frame a fixed-step run shows at
// that moment. Without --player the same keys do nothing.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRunner.h"
#include "RunningShow.h"
#include "ShowWindow.h"
#include "scenes/SceneTable.h"
#include "show/FrameGrid.h"

namespace {
// The show's window of a size no other test uses.
constexpr int kWidth = 333;
constexpr int kHeight = 211;
const std::vector<std::string> kQuietAudio = {"SDL_AUDIODRIVER=dummy"};

// An 'r': a whole number and one blank (a scene time has a point and ends its line).
const std::regex kPosition(R"(\b([0-9]+) )");
}  // namespace

TEST(PlayerKeys, PauseHoldsTimeAndSeeksShowTheMomentsFrame) {
    const std::string dir = showDir("player", true);
    // The frame a fixed-step run shows at 10 s, to compare with.
    const ProgramRun reference =
        runProgram({"--mode", "2", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--fixed-step",
                    "60", "--until", "10", "--shot", "10:ten.png"},
                   "", kQuietAudio, dir);
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    const PngImage ten = readPng(dir + "/ten.png");
    ASSERT_EQ(ten.width, kWidth);

    RunningShow show;
    startShow(show, dir, kWidth, kHeight, {"--player"});
    if (HasFatalFailure()) return;

    // Paused, the scene's time and the soundtrack's position stand still.
    const std::size_t before = pressTUntilATime(show);
    ASSERT_GT(before, 0u) << readWholeFile(show.log);
    pressKey(show.display, show.window, XK_space);
    pressKey(show.display, show.window, XK_t);
    pressKey(show.display, show.window, XK_r);
    ASSERT_TRUE(waitFor(30, [&] { return printed(show.log, kSceneTime).size() == before + 1; }))
        << readWholeFile(show.log);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    pressKey(show.display, show.window, XK_t);
    pressKey(show.display, show.window, XK_r);
    ASSERT_TRUE(waitFor(30, [&] { return printed(show.log, kSceneTime).size() == before + 2; }))
        << readWholeFile(show.log);
    const auto times = printed(show.log, kSceneTime);
    EXPECT_EQ(times[before], times[before + 1]) << "the scene's time moved while paused";
    ASSERT_TRUE(waitFor(10, [&] { return printed(show.log, kPosition).size() == 2; })) << readWholeFile(show.log);
    const auto positions = printed(show.log, kPosition);
    EXPECT_EQ(positions[0], positions[1]) << "the soundtrack moved while paused";

    // Home, then Right twice: 10 s into the show, drawn while paused.
    pressKey(show.display, show.window, XK_Home);
    pressKey(show.display, show.window, XK_Right);
    pressKey(show.display, show.window, XK_Right);
    EXPECT_TRUE(waitFor(60, [&] { return windowPixels(show) == ten.rgb; }))
        << "the window never showed the fixed-step run's frame at 10 s";
    // Still paused: the frame stays, and the soundtrack waits at 10 s too
    // (176 400 bytes a second, printed in thousands).
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(windowPixels(show), ten.rgb) << "the show went on while paused";
    pressKey(show.display, show.window, XK_r);
    ASSERT_TRUE(waitFor(10, [&] { return printed(show.log, kPosition).size() == 3; })) << readWholeFile(show.log);
    const double soundSeconds = std::stod(printed(show.log, kPosition)[2]) * 1000.0 / 176400.0;
    EXPECT_NEAR(soundSeconds, 10.0, 0.05) << "the soundtrack after the seek";
    std::cout << "soundtrack at " << soundSeconds << " s after seeking to 10 s\n";
    EXPECT_EQ(show.end(), 0) << readWholeFile(show.log);
}

TEST(PlayerKeys, WithoutPlayerTheKeysDoNothing) {
    const std::string dir = showDir("noplayer");
    RunningShow show;
    startShow(show, dir, kWidth, kHeight, {"--fixed-step", "60"});
    if (HasFatalFailure()) return;
    const std::size_t before = pressTUntilATime(show);
    ASSERT_GT(before, 0u) << readWholeFile(show.log);
    pressKey(show.display, show.window, XK_space);
    pressKey(show.display, show.window, XK_Home);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    pressKey(show.display, show.window, XK_t);
    ASSERT_TRUE(waitFor(60, [&] { return printed(show.log, kSceneTime).size() == before + 1; }))
        << readWholeFile(show.log);
    const auto times = printed(show.log, kSceneTime);
    EXPECT_GT(std::stod(times[before]), std::stod(times[before - 1])) << "space or Home held the show";
    EXPECT_EQ(show.end(), 0) << readWholeFile(show.log);
}

// A seek builds the scenes it lands in again, reading their files again: a
// file gone since the start ends the show as it would at the start, with the
// file's message and status 1, not an abort.
TEST(PlayerKeys, AFileGoneBeforeASeekBackEndsTheShowWithItsMessage) {
    const std::string dir = showDir("player_gone");
    RunningShow show;
    startShow(show, dir, kWidth, kHeight, {"--player", "--from", "1@5"});
    if (HasFatalFailure()) return;
    ASSERT_GT(pressTUntilATime(show), 0u) << readWholeFile(show.log);
    // Only the title scene reads it.
    std::filesystem::remove(dir + "/s_2_0.dat");
    // Page Down leaves the title scene behind (it goes); Left lands 5 s back
    // in it, and the seek builds it again and plays up to there.
    pressKey(show.display, show.window, XK_space);
    pressKey(show.display, show.window, XK_Next);
    pressKey(show.display, show.window, XK_Left);
    const int status = show.ended(600);
    const std::string out = readWholeFile(show.log);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ: s_2_0.dat"), std::string::npos) << out;
    EXPECT_NE(out.find("s_2_0.dat, s_2_1.dat:\n"), std::string::npos) << out;
}

// Seeks back across scenes and forward again, by the keys while paused: every
// frame a seek lands on is, byte for byte, the frame a whole fixed-step run
// draws at that moment, the scenes built again for it included.
TEST(PlayerKeys, SeeksAcrossScenesShowTheWholeRunsFrames) {
    // Where each key lands on the run's grid, worked out as the player does:
    // a scene's first frame, or the first frame 5 s of show time later.
    const FrameGrid grid(showScenes(), 60.0);
    const auto sceneStart = [&](int scene) { return *grid.frameAt(scene, 0.0); };
    const auto fiveLater = [&](std::int64_t frame) {
        return grid.frameAtShowSeconds(static_cast<double>(grid.showSeconds(frame)) + 5.0);
    };
    struct Step {
        const char* key;
        KeySym sym;
        std::int64_t frame;
    };
    // From 1@10: into scene 3, where the show plays on a while; back to
    // 1@5 and forward to 4@10.
    const std::vector<Step> intoScene3 = {
        {"Page Down", XK_Next, sceneStart(2)},
        {"Page Down", XK_Next, sceneStart(3)},
    };
    const std::int64_t at1 = sceneStart(1);
    const std::int64_t at4 = sceneStart(4);
    const std::vector<Step> backAndForth = {
        {"Page Up", XK_Prior, sceneStart(2)},   {"Page Up", XK_Prior, at1},
        {"Right", XK_Right, fiveLater(at1)},    {"Page Down", XK_Next, sceneStart(2)},
        {"Page Down", XK_Next, sceneStart(3)},  {"Page Down", XK_Next, at4},
        {"Right", XK_Right, fiveLater(at4)},    {"Right", XK_Right, fiveLater(fiveLater(at4))},
    };

    // The whole run's frames, shot at each frame's show time to the last bit
    // (a shot is taken in the first frame at or after its time).
    const std::string dir = showDir("player_scenes");
    const auto showTime = [&](std::int64_t frame) {
        std::ostringstream text;
        text << std::setprecision(17) << static_cast<double>(grid.showSeconds(frame));
        return text.str();
    };
    std::vector<std::string> args = {"--mode", "2", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "--fixed-step", "60"};
    std::int64_t last = 0;
    for (const auto* steps : {&intoScene3, &backAndForth}) {
        for (const Step& step : *steps) {
            args.insert(args.end(), {"--shot", showTime(step.frame) + ":" + std::to_string(step.frame) + ".png"});
            last = std::max(last, step.frame);
        }
    }
    args.insert(args.end(), {"--until", showTime(last)});
    const ProgramRun reference = runProgram(args, "", kQuietAudio, dir);
    ASSERT_EQ(reference.exitStatus, 0) << reference.out << reference.err;
    const auto frameOf = [&](std::int64_t frame) { return readPng(dir + "/" + std::to_string(frame) + ".png").rgb; };

    RunningShow show;
    startShow(show, dir, kWidth, kHeight, {"--player", "--from", "1@10"});
    if (HasFatalFailure()) return;
    ASSERT_GT(pressTUntilATime(show), 0u) << readWholeFile(show.log);
    pressKey(show.display, show.window, XK_space);
    const auto play = [&](const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            const std::vector<std::uint8_t> expected = frameOf(step.frame);
            ASSERT_FALSE(expected.empty()) << "no reference shot of frame " << step.frame;
            pressKey(show.display, show.window, step.sym);
            ASSERT_TRUE(waitFor(300, [&] { return windowPixels(show) == expected; }))
                << step.key << " never showed the whole run's frame " << step.frame << " (scene "
                << grid.sceneDrawnIn(step.frame) << ')';
        }
    };
    play(intoScene3);
    if (HasFatalFailure()) return;
    // Scene 3 plays on a while in real time before the way back.
    const std::size_t times = printed(show.log, kSceneTime).size();
    pressKey(show.display, show.window, XK_space);
    ASSERT_TRUE(waitFor(60, [&] {
        pressKey(show.display, show.window, XK_t);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto all = printed(show.log, kSceneTime);
        return all.size() > times && std::stod(all.back()) > 1.0;
    })) << readWholeFile(show.log);
    pressKey(show.display, show.window, XK_space);
    play(backAndForth);
    if (HasFatalFailure()) return;
    EXPECT_EQ(show.end(), 0) << readWholeFile(show.log);
}
