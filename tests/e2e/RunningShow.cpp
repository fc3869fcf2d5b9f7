// A show running in its own window, driven by real X key events.
#include "RunningShow.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>

#include "ProgramRunner.h"
#include "ShowWindow.h"

// Drives one show from start to end: it spawns the program, finds its window over a separate X
// connection, sends keys, and reads back pixels and the printed log. startShow has to succeed
// before keys or pixels are used, since it fills in the display, window and size they rely on. The
// child belongs to the object until ended() reaps it; a test that stops early leaves both the
// child and the connection to the destructor.
RunningShow::~RunningShow() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (display != nullptr) XCloseDisplay(display);
}

void RunningShow::press(KeySym key) const { pressKey(display, window, key); }

int RunningShow::end() {
    press(XK_Escape);
    return ended();
}

int RunningShow::ended(int seconds) {
    int status = 0;
    const bool exited = waitForExit(pid, seconds, status);
    // waitForExit has reaped the child in either case, so the id is forgotten; the system may
    // reuse it, and the destructor would otherwise kill a stranger.
    pid = -1;
    if (!exited) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

void startShow(RunningShow& show, const std::string& dir, int width, int height, std::vector<std::string> extra) {
    show.log = dir + "/out.txt";
    show.width = width;
    show.height = height;
    std::vector<std::string> args = {"--mode", "2", "--size", std::to_string(width) + "x" + std::to_string(height)};
    args.insert(args.end(), extra.begin(), extra.end());
    // Stored in `show` at once: the assertions below return early, and the destructor can then
    // still stop the child.
    show.pid = spawnProgram(args, dir, show.log, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(show.pid, 0);
    show.display = XOpenDisplay(nullptr);
    ASSERT_NE(show.display, nullptr) << "no X display (run under xvfb-run)";
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(show.display, &event, &error, &major, &minor)) << "the X server has no XTEST";
    show.window = waitForShowWindow(show.display, show.log, width, height);
    ASSERT_NE(show.window, 0u) << "no show window: " << readWholeFile(show.log);
}

std::vector<std::uint8_t> windowPixels(const RunningShow& show) {
    return windowPixels(show.display, show.window, show.width, show.height);
}

std::vector<std::uint8_t> windowPixels(Display* display, Window window, int width, int height) {
    std::vector<std::uint8_t> rgb;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // The shifts fit masks of ff0000, ff00 and ff: a pixel 0x102030 becomes the bytes
            // 0x10, 0x20, 0x30.
            rgb.push_back(static_cast<std::uint8_t>((p & image->red_mask) >> 16));
            rgb.push_back(static_cast<std::uint8_t>((p & image->green_mask) >> 8));
            rgb.push_back(static_cast<std::uint8_t>(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return rgb;
}

std::vector<std::string> printed(const std::string& log, const std::regex& pattern) {
    // A named copy, because the match iterators point into the text while the loop runs.
    const std::string text = readWholeFile(log);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

std::size_t pressTUntilATime(const RunningShow& show) {
    waitFor(60, [&] {
        show.press(XK_t);
        // Gives the show time to answer before the log is read, so fewer needless keys are sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return !printed(show.log, kSceneTime).empty();
    });
    // Counted afresh from the log; 0 means no time was ever printed.
    return printed(show.log, kSceneTime).size();
}
