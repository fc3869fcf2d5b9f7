// The --player's line in a running show, as real X key events bring it: a
// key shows it in the window's lower left corner over the moment's frame,
// it fades away to that very frame, and a --shot of the moment taken with
// --player is the one taken without, byte for byte.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/keysym.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "RunningShow.h"

namespace {
// The show's window of a size no other test uses, wide enough for the line.
constexpr int kWidth = 480;
constexpr int kHeight = 150;
// The line's corner: its height in the glyph file's 24-pixel font and the
// margin, with room to spare.
constexpr int kCornerHeight = 44;

// The pixels of `rgb` (top row first) that differ from `other`'s, in the
// corner band along the bottom and elsewhere.
struct Differences {
    int corner = 0;
    int elsewhere = 0;
};

Differences differences(const std::vector<std::uint8_t>& rgb, const std::vector<std::uint8_t>& other) {
    Differences found;
    if (rgb.size() != other.size()) return {0, -1};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 3;
            if (rgb[i] == other[i] && rgb[i + 1] == other[i + 1] && rgb[i + 2] == other[i + 2]) continue;
            ++(y >= kHeight - kCornerHeight ? found.corner : found.elsewhere);
        }
    }
    return found;
}
}  // namespace

TEST(PlayerLineOnScreen, AKeyShowsTheLineOverTheFrameAndNeverInAShot) {
    const std::string dir = showDir("player_line");
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    // Scene 2's first frame, shot by a run without --player.
    const ProgramRun reference = runProgram({"--mode", "2", "--size", size, "--fixed-step", "60", "--from", "1@0",
                                             "--shot", "2@0:plain.png", "--until", "2@0.5"},
                                            "", {"SDL_AUDIODRIVER=dummy"}, dir);
    ASSERT_EQ(reference.exitStatus, 0) << reference.out << reference.err;
    const PngImage plain = readPng(dir + "/plain.png");
    ASSERT_EQ(plain.width, kWidth);

    // The same shot with --player, taken in the frame Page Down lands on
    // while paused, the frame the line shows over.
    RunningShow show;
    startShow(show, dir, kWidth, kHeight, {"--player", "--fixed-step", "60", "--from", "1@0", "--shot", "2@0:player.png"});
    if (HasFatalFailure()) return;
    ASSERT_GT(pressTUntilATime(show), 0u) << readWholeFile(show.log);
    show.press(XK_space);
    show.press(XK_Next);
    Differences shown;
    EXPECT_TRUE(waitFor(120, [&] {
        shown = differences(windowPixels(show), plain.rgb);
        return shown.elsewhere == 0 && shown.corner > 200;
    })) << "the window never showed scene 2's first frame with the line in its corner (last seen: "
        << shown.corner << " pixels differ in the corner, " << shown.elsewhere << " elsewhere)";
    EXPECT_TRUE(waitFor(30, [&] { return windowPixels(show) == plain.rgb; }))
        << "the line never faded away to the moment's frame";
    EXPECT_EQ(show.end(), 0) << readWholeFile(show.log);

    const std::string withPlayer = readWholeFile(dir + "/player.png");
    ASSERT_FALSE(withPlayer.empty()) << readWholeFile(show.log);
    EXPECT_TRUE(withPlayer == readWholeFile(dir + "/plain.png")) << "the shot taken with --player differs";
}
