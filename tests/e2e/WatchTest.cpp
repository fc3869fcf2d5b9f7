// --watch in a running show, paused, on copies of the data files: a shader
// saved flat shows in the window, saved broken leaves the picture and the
// show as they were with the driver's log, and restored gives back the very
// frame of before; a picture saved over shows in its scene the same way.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRunner.h"
#include "RunningShow.h"
#include "ShowWindow.h"

namespace {
namespace fs = std::filesystem;

// The show's window of a size no other test uses.
constexpr int kWidth = 347;
constexpr int kHeight = 223;

struct Area {
    int x, y, width, height;  // top row first
};

// A copy of the show's data files, so the test can save over them.
std::string dataCopy(const std::string& name) {
    const std::string dir = scratchDir(name);
    const fs::path exeDir = fs::path(VELMORANTE_EXE).parent_path();
    for (const auto& entry : fs::directory_iterator(exeDir)) {
        const auto ext = entry.path().extension();
        if (ext == ".dat" || ext == ".jpg") fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    return dir;
}

void saveInPlace(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// As editors that write a new file and rename it over the old one.
void saveByRename(const std::string& path, const std::string& text) {
    saveInPlace(path + ".new", text);
    fs::rename(path + ".new", path);
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class WatchedShow {
public:
    explicit WatchedShow(const std::string& dir) : dir_(dir) {}
    ~WatchedShow() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (display_ != nullptr) XCloseDisplay(display_);
        if (input_ >= 0) close(input_);
    }

    // Starts the show paused at a moment of `scene`: from its first frame
    // 5 s on, reached by the keys (Home, Page Down, Right), which land on the
    // same frame however far the show has played before the pause.
    void startPausedIn(int scene) {
        input_ = open("/dev/null", O_RDONLY);
        pid_ = spawnProgramLogged({"--mode", "2", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                   "--fixed-step", "60", "--from", std::to_string(scene) + "@5", "--watch"},
                                  dir_, out(), err(), input_, {"SDL_AUDIODRIVER=dummy"});
        ASSERT_GT(pid_, 0);
        display_ = XOpenDisplay(nullptr);
        ASSERT_NE(display_, nullptr) << "no X display (run under xvfb-run)";
        window_ = waitForShowWindow(display_, out(), kWidth, kHeight);
        ASSERT_NE(window_, 0u) << "no show window: " << log();
        // Keys before the first frame do nothing: 't' until it says a time.
        ASSERT_TRUE(waitFor(60, [&] {
            press(XK_t);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::string text = log();
            return count(text, "Scene time elapsed: ") > count(text, "Scene time elapsed: none yet");
        })) << log();
        press(XK_space);
        press(XK_Home);
        for (int i = 0; i < scene; ++i) press(XK_Next);
        press(XK_Right);
        settle();
    }

    void press(KeySym key) { pressKey(display_, window_, key); }

    // Waits until the keys so far are answered ('t' prints once they are)
    // and the frame they leave on screen is drawn.
    void settle() {
        const std::size_t times = count(log(), "Scene time elapsed: ");
        press(XK_t);
        ASSERT_TRUE(waitFor(300, [&] { return count(log(), "Scene time elapsed: ") > times; })) << log();
        // Still for longer than the player's line lasts after a key, so
        // that the line has faded from what is read next.
        std::vector<std::uint8_t> last;
        int stillFor = 0;
        waitFor(60, [&] {
            std::vector<std::uint8_t> now = pixels();
            stillFor = !now.empty() && now == last ? stillFor + 1 : 0;
            last = std::move(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return stillFor >= 5;
        });
    }

    // The window's pixels as RGB, top row first.
    std::vector<std::uint8_t> pixels() const { return windowPixels(display_, window_, kWidth, kHeight); }

    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    // Ends the show with Esc; its exit status, or -1.
    int end() {
        press(XK_Escape);
        int status = 0;
        const bool exited = waitForExit(pid_, 60, status);
        pid_ = -1;
        return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string log() const { return readWholeFile(out()); }
    std::string errors() const { return readWholeFile(err()); }
    std::string file(const char* name) const { return dir_ + "/" + name; }

private:
    std::string out() const { return dir_ + "/out.txt"; }
    std::string err() const { return dir_ + "/err.txt"; }

    std::string dir_;
    pid_t pid_ = -1;
    int input_ = -1;
    Display* display_ = nullptr;
    Window window_ = 0;
};

// The share of `region`'s pixels within `tolerance` of `colour`.
double shareOf(const std::vector<std::uint8_t>& rgb, const Area& region, const std::uint8_t (&colour)[3],
               int tolerance = 8) {
    int near = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(rgb[i + c] - colour[c]) <= tolerance;
            near += close ? 1 : 0;
        }
    }
    return static_cast<double>(near) / (region.width * region.height);
}

// The pixels of `region` that differ between two frames.
int changedIn(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const Area& region) {
    int changed = 0;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
            changed += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
        }
    }
    return changed;
}

const char* kFlatMagenta = "#version 410\nout vec4 FragColor;\nvoid main() { FragColor = vec4(1.0, 0.0, 1.0, 1.0); }\n";
const char* kBroken = "#version 410\nout vec4 FragColor;\nvoid main() { FragColor = vec4(1.0, 0.0, 1.0, 1.0) }\n";
}  // namespace

TEST(Watch, ASavedShaderShowsAtOnceABrokenOneChangesNothingARestoredOneGivesTheFrameBack) {
    const std::string dir = dataCopy("watch_shader");
    WatchedShow show(dir);
    show.startPausedIn(3);
    if (HasFatalFailure()) return;
    const std::vector<std::uint8_t> before = show.pixels();
    ASSERT_FALSE(before.empty());
    // The cellular backdrop stands behind the figures between dark bars at
    // the sides: near the top left it is clear of them at this moment.
    const Area corner{30, 0, 60, 40};
    const std::uint8_t magenta[3] = {255, 0, 255};
    ASSERT_LT(shareOf(before, corner, magenta), 0.01) << "magenta before any change";
    const std::string original = readWholeFile(show.file("s_3_1.dat"));
    ASSERT_NE(original.find("x_vertex"), std::string::npos) << "s_3_1.dat is not the cellular fragment shader";

    saveInPlace(show.file("s_3_1.dat"), kFlatMagenta);
    EXPECT_TRUE(waitFor(60, [&] { return count(show.log(), "Reloaded s_3_1.dat") == 1; })) << show.log();
    EXPECT_TRUE(waitFor(60, [&] { return shareOf(show.pixels(), corner, magenta) > 0.9; }))
        << "the flat shader never showed while paused";
    const std::vector<std::uint8_t> flat = show.pixels();

    saveInPlace(show.file("s_3_1.dat"), kBroken);
    EXPECT_TRUE(waitFor(60, [&] { return show.log().find("The last good program goes on drawing.") != std::string::npos; }))
        << show.log();
    const std::string log = show.log();
    EXPECT_NE(log.find("s_3_0.dat, s_3_1.dat:\n"), std::string::npos) << log;
    EXPECT_NE(log.find("shader failed to compile"), std::string::npos) << log;
    show.settle();
    EXPECT_EQ(show.pixels(), flat) << "the picture changed with a broken shader";
    EXPECT_TRUE(show.running()) << log;
    // A seek builds the scene again from the broken file: the last good
    // texts stand in. Back by Page Up, Page Down and Right to the moment.
    show.press(XK_Left);
    show.settle();
    EXPECT_TRUE(show.running()) << show.log();
    EXPECT_NE(show.log().find("Building s_3_0.dat, s_3_1.dat from their last good texts"), std::string::npos)
        << show.log();
    EXPECT_GT(shareOf(show.pixels(), corner, magenta), 0.9) << "not the last good program after the seek";
    show.press(XK_Prior);
    show.press(XK_Next);
    show.press(XK_Right);
    show.settle();

    saveByRename(show.file("s_3_1.dat"), original);
    EXPECT_TRUE(waitFor(60, [&] { return count(show.log(), "Reloaded s_3_1.dat") == 2; })) << show.log();
    EXPECT_TRUE(waitFor(60, [&] { return show.pixels() == before; }))
        << "the restored shader did not give back the frame of before";
    EXPECT_EQ(show.end(), 0) << show.log() << show.errors();
}

TEST(Watch, APictureSavedOverShowsInItsSceneABrokenOneLeavesTheScene) {
    const std::string dir = dataCopy("watch_picture");
    WatchedShow show(dir);
    show.startPausedIn(2);
    if (HasFatalFailure()) return;
    const std::vector<std::uint8_t> before = show.pixels();
    ASSERT_FALSE(before.empty());
    // The first credit picture stands in the top left quarter.
    const Area credit{0, 0, kWidth / 2, kHeight / 2};
    const std::string original = readWholeFile(show.file("g_0.dat"));

    saveByRename(show.file("g_0.dat"), readWholeFile(show.file("g_4.dat")));
    EXPECT_TRUE(waitFor(120, [&] { return count(show.log(), "Reloaded g_0.dat") == 1; })) << show.log();
    show.settle();
    const std::vector<std::uint8_t> replaced = show.pixels();
    EXPECT_GT(changedIn(before, replaced, credit), 200) << "the new picture does not show";

    saveInPlace(show.file("g_0.dat"), original.substr(0, original.size() / 3));
    EXPECT_TRUE(waitFor(60, [&] { return show.errors().find("Cannot decode JPEG file g_0.dat") != std::string::npos; }))
        << show.errors();
    show.settle();
    EXPECT_EQ(show.pixels(), replaced) << "a broken picture changed the scene";
    EXPECT_TRUE(show.running()) << show.log() << show.errors();

    saveInPlace(show.file("g_0.dat"), original);
    EXPECT_TRUE(waitFor(120, [&] { return count(show.log(), "Reloaded g_0.dat") == 2; })) << show.log();
    EXPECT_TRUE(waitFor(60, [&] { return show.pixels() == before; })) << "the original picture did not come back";
    EXPECT_EQ(show.end(), 0) << show.log() << show.errors();
}
