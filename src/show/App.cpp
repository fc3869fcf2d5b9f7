// The program's entry: options, the scenes' start-up work, then the host's
// menu, window and loop; the build steps the host runs before the first
// frame.
#include "show/App.h"

#include <algorithm>
#include <iostream>

#include "base/Clock.h"
#include "base/ConsoleLine.h"
#include "base/DataFiles.h"
#include "base/IdleMemory.h"
#include "base/LoadFailure.h"
#include "base/Random.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "show/CommandLine.h"
#include "show/Seek.h"
#include "show/ShowOffset.h"
#include "show/ShowState.h"

namespace {
// Where the show stands once every scene is built: its offset, the window
// size the scenes were built for, the shots' buffer and the capture.
void finishBuild(ShowState& s) {
    const Options& o = s.options;
    s.randomAfterBuild = randomState();
    s.firstFrame = *s.grid.frameAt(o.fromScene, o.fromSeconds);
    s.showOffset = s.grid.showSeconds(s.firstFrame);
    s.width = hostWindowWidth();
    s.height = hostWindowHeight();
    if (s.shots) s.shots->prepare(s.width, s.height);
    if (!o.captureFile.empty()) {
        const std::int64_t end = s.untilFrame >= 0 ? s.untilFrame : s.grid.lastFrame() + 1;
        const double left = std::max(0.0, static_cast<double>(s.grid.showSeconds(end)) - s.showOffset);
        const double total = o.until && o.untilScene < 0 ? std::min(*o.until, left) : left;
        if (!hostCaptureBegin(o.captureFile, s.width, s.height, o.fixedStepFps, s.showOffset, total)) {
            shutdownAndExit(2);
        }
        s.capturing = true;
    }
}

bool buildStepOrEnd() {
    try {
        return buildStep();
    } catch (const LoadFailure& failure) {
        endAfterLoadFailure(failure);
    }
}

bool frameOrEnd() {
    try {
        return displayFrame();
    } catch (const LoadFailure& failure) {
        endAfterLoadFailure(failure);
    }
}
}  // namespace

namespace {
// A part of the replay to the first frame, in wall time: a tenth of a
// second is about as long as a page may take to answer a click or a key
// without seeming slow, and this leaves room for the step's other work and
// the page's painting. Only where the parts end depends on it, never what
// the frames are.
constexpr double kReplayStepSeconds = 0.04;

// The replay to a run's first frame, played over the last build steps.
SeekInParts firstSeek;

void makeScene(ShowState& s, std::size_t i) {
    // --watch rebuilds a scene when a file its build read is saved.
    setDataFileReader(static_cast<int>(i));
    try {
        s.scenes[i] = s.table[i].build(s.table[i]);
    } catch (...) {
        setDataFileReader(kNoSceneReading);
        throw;
    }
    setDataFileReader(kNoSceneReading);
    releaseIdleMemory();  // the builder's temporary images
}
}  // namespace

void buildScene(ShowState& s, int index) {
    // From the generator's state of the first build, which it leaves as it found it.
    const auto i = static_cast<std::size_t>(index);
    const std::uint32_t random = randomState();
    srandShow(s.randomBeforeBuild[i]);
    makeScene(s, i);
    srandShow(random);
}

bool buildStep() {
    ShowState& s = show();
    const int step = s.buildSteps++;
    if (step == 0) {
        std::cout << "Please wait." << std::endl;
        return true;
    }
    // The scenes from the last to the first: the first scene's builder must
    // draw the random numbers the show starts with.
    const int sceneCount = static_cast<int>(s.table.size());
    if (step <= sceneCount) {
        const auto i = static_cast<std::size_t>(sceneCount - step);
        s.randomBeforeBuild[i] = randomState();
        makeScene(s, i);
        std::cout << "... " << std::flush;
        markConsoleLineOpen();
        return true;
    }
    if (step == sceneCount + 1) {
        // The driver's verdicts on every program, asked for only now: a
        // browser compiled them in its own process while the scenes were built.
        checkShaders();
        finishBuild(s);
        if (s.firstFrame == 0) return false;
        firstSeek = beginSeek(s, s.firstFrame);
        s.replayShare = 0.0;
        return true;
    }
    // A run from a later moment plays the frames before it here, a part a
    // step, so that the host stays answering (a browser tab paints and
    // takes input between steps) however many frames that is; the first
    // frame then only draws. The clock waits at that moment until it does.
    if (!continueSeek(s, firstSeek, wallSeconds() + kReplayStepSeconds)) {
        s.replayShare = seekShare(firstSeek);
        return true;
    }
    s.replayShare = 1.0;
    s.firstFrameReached = true;
    pauseClock();
    return false;
}

namespace {
constexpr double kRealTimeSeekFps = 60.0;

// The moments of --from and --until on the run's frame grid; false after one
// line on stderr for a moment past its scene's end or in the wrong order.
bool placeMoments(ShowState& s) {
    const Options& o = s.options;
    if (o.fromShowSeconds) {
        // The frame a whole run shows at that time, by its scene's own time.
        const std::int64_t frame = s.grid.frameAtShowSeconds(*o.fromShowSeconds);
        s.options.fromScene = s.grid.sceneDrawnIn(frame);
        s.options.fromSeconds = s.grid.sceneSeconds(s.options.fromScene, frame);
    }
    const auto past = [&](const char* option, int scene, double seconds) {
        const SceneEntry& entry = s.table[static_cast<std::size_t>(scene)];
        std::cerr << "velmorante: " << option << ": " << scene << '@' << seconds << " is past the end of scene "
                  << scene << " (" << entry.playSeconds + entry.ending.seconds << " s with its ending)\n";
        return false;
    };
    const auto from = s.grid.frameAt(o.fromScene, o.fromSeconds);
    if (!from) return past("--from", o.fromScene, o.fromSeconds);
    if (o.untilScene < 0 || !o.until) return true;
    const auto until = s.grid.frameAt(o.untilScene, *o.until);
    if (!until) return past("--until", o.untilScene, *o.until);
    if (*until <= *from) {
        std::cerr << "velmorante: --until: " << o.untilScene << '@' << *o.until << " is not after --from "
                  << o.fromScene << '@' << o.fromSeconds << '\n';
        return false;
    }
    s.untilFrame = *until;
    return true;
}

int playShow(Options options, const SceneList& scenes, double programStart) {
    ShowState& s = show();
    s.table = scenes;
    s.scenes.clear();
    s.scenes.resize(scenes.size());
    s.randomBeforeBuild.assign(scenes.size(), 1);
    s.options = std::move(options);
    const Options& o = s.options;
    // In real time a seek lands where a 60-FPS fixed-step run is.
    s.grid = FrameGrid(s.table, o.fixedStepFps > 0.0 ? o.fixedStepFps : kRealTimeSeekFps);
    if (!placeMoments(s)) return 2;
    const std::string shot = unreachableShot(o, s.grid, *s.grid.frameAt(o.fromScene, o.fromSeconds), s.untilFrame);
    if (!shot.empty()) {
        std::cerr << "velmorante: --shot: " << shot << '\n';
        return 2;
    }
    if (!o.captureFile.empty() && !hostCanCapture(o.captureFile)) return 2;
    if (o.fixedStepFps > 0.0) useFixedStepClock(o.fixedStepFps);
    if (o.stats) {
        s.stats = std::make_unique<FrameStats>(1u << 16);
        s.stats->markProgramStart(programStart);
    }
    if (!o.shots.empty()) s.shots = std::make_unique<ShotTaker>(o.shots);
    if (o.player) s.display = std::make_unique<PlayerDisplay>();
    if (o.watch) keepLastGoodShaderTexts(true);

    // Start-up: the scenes' pure computing goes to a second core now, while
    // this thread waits for the menu key, the window and the driver. In
    // build order, so the worker finishes what is needed first first.
    for (auto entry = s.table.rbegin(); entry != s.table.rend(); ++entry) {
        if (entry->prepare != nullptr) entry->prepare();
    }

    return hostRun(HostWindowRequest{o.mode, o.width, o.height},
                   HostCallbacks{buildStepOrEnd, frameOrEnd, onKey, shutdownAndExit});
}
}  // namespace

int runShow(int argc, char** argv, const SceneList& scenes) {
    const double programStart = wallSeconds();
    keepLargeBlocksApart();
    ParsedOptions parsed = parseOptions(argc, argv, static_cast<int>(scenes.size()));
    if (parsed.exitStatus) return *parsed.exitStatus;
    if (parsed.options.timeline) {
        printTimeline(std::cout, scenes, parsed.options.fixedStepFps);
        return 0;
    }
    return playShow(std::move(parsed.options), scenes, programStart);
}

int runShowWith(Options options, const SceneList& scenes) {
    const double programStart = wallSeconds();
    keepLargeBlocksApart();
    return playShow(std::move(options), scenes, programStart);
}
