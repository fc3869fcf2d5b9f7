// One act of the show: a running time, objects with start times, a frame hook
// and an end hook (the transition). The runtime starts, drives and ends it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Clock.h"
#include "objects/BaseObject3D.h"
#include "scenes/SceneEntry.h"

struct EndTransition;

class Scene {
public:
    using EndHook = std::function<bool(Scene*, int width, int height)>;
    using FrameHook = std::function<void()>;

    Scene(float duration, int width, int height);
    // A scene of the show: plays `entry`'s time, and its end hook runs the
    // entry's ending over the window at its size of the moment (not the
    // size given here), whose picture drawer is built now (a GL context must
    // be current).
    Scene(const SceneEntry& entry, int width, int height);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Takes the objects (draw order) and their start times, clears every
    // active bit and the frame hook. Builders set the hooks afterwards.
    void setObjects(std::vector<std::unique_ptr<BaseObject3D>> objects, std::vector<float> startTimes);

    // startTime = now; objects whose start time is exactly 0 start with the scene.
    void start();
    // Depth test on; draws the active objects that are alive, in list order.
    void draw();
    // Updates every active object (alive or not), then runs the frame hook.
    void update();
    // Starts the objects whose start time has strictly passed.
    void activate();
    // One step of a rehearsal: the driver builds what a draw needs (its
    // program variants, its working memory) on the first draw, tens of
    // milliseconds that would otherwise all land in the scene's first
    // frame. Call after a present and before the next frame clears, while
    // the scene has not started: each object is drawn as it stands (depth
    // test on, as in a frame; the depth test and scissor are left as they
    // were), first clipped to one pixel, then whole, a call each; then the
    // ending's picture; the pixels are cleared unseen.
    // Changes nothing the scene's frames read. False, drawing nothing,
    // once all is done.
    bool rehearseStep();
    static constexpr std::size_t kRehearsalStepsPerObject = 2;

    // Frees the objects, the extras and the frame hook once the scene will
    // draw no more (its ending shows a picture of its own); the end hook
    // stays.
    void releaseObjects();

    // Extras the scene owns but does not draw (shaders, generators, the
    // module's state record the hooks work on, ...). Returns the raw pointer
    // for the builder's own use.
    template <typename T>
    T* keep(std::unique_ptr<T> extra) {
        T* raw = extra.get();
        garbage.emplace_back(std::move(extra));
        return raw;
    }

    float duration;
    std::vector<std::unique_ptr<BaseObject3D>> objects;
    std::vector<float> startTimes;
    std::vector<bool> active;
    TimePoint startTime = 0;
    int width;
    int height;
    EndHook endHook;
    int endFrameCount = 0;
    std::size_t rehearsed = 0;  // steps of the rehearsal taken
    // The ending endHook runs, for a scene made from a table entry; it
    // lives as long as the scene.
    std::unique_ptr<EndTransition> ending;
    FrameHook frameHook;
    // Released after the objects, when the scene is destroyed.
    std::vector<std::shared_ptr<void>> garbage;
};
