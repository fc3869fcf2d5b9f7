// The full-screen endings of the scenes: the last picture is captured and
// shown unchanged on the first end-hook call, then wiped, curtained or faded
// to black frame by frame.
#pragma once

#include "gpu/Gl.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Clock.h"

class WindowPicture;

enum class TransitionKind { WipeFromLeft, WipeFromRight, CurtainFromTop, Fade };

struct EndTransition {
    EndTransition(TransitionKind kind, float seconds, GLenum readBuffer, bool reseed);
    ~EndTransition();

    TransitionKind kind;
    float seconds;     // effect time: the hook returns false once it has passed
    GLenum readBuffer;  // GL_BACK for scenes 0 and 1, GL_FRONT afterwards
    bool reseed;        // reseed the random generator from the calendar first

    // One end-hook call, given the window's size now: true while the effect
    // runs, false when it is done. The first call captures the window at
    // that size; the effect works on that picture to its end, drawn pixel
    // for pixel from the window's lower-left corner whatever the window's
    // size has become (a larger window keeps its own pixels beyond it).
    bool step(int windowWidth, int windowHeight);
    // Builds what draws the picture (a GL context must be current); the first
    // step does it if nothing did before.
    void prepare();
    // For moments nobody watches, one a frame, so that the driver's first
    // touches of the picture lie behind it: an effect that copies the back
    // buffer on the GPU gives the picture storage at the window's size now
    // (step 0), then copies a pixel into it and draws it as the effect's
    // frames do (depth test off; step 1); the others draw a small black
    // picture (step 1). The effect's state stays as it was. rehearse()
    // takes every step at once.
    static constexpr int kRehearsalSteps = 2;
    void rehearse(int step);
    void rehearse();
    // True until the effect begins if its first step will read the frame
    // shown last (the front buffer), not the one just drawn or a picture
    // handed over: the host must have kept that frame readable.
    bool readsShownFrame() const { return readBuffer == GL_FRONT && endCalls == 0 && givenImage.empty(); }
    // Pairs this effect with `next`, the ending of the scene after it, while
    // this one runs: where both copy the window on the GPU, this one's
    // window-sized picture outlives its effect and goes to `next` at the
    // scene change (handOnPicture), and next's rehearsal reserves no picture
    // of its own; two window-sized pictures are never held at once.
    void pairWith(EndTransition& next);
    // At the scene change, once this effect is over: gives its picture to
    // the ending it was paired with, whose capture then finds storage of the
    // window's size ready. Does nothing without such a pairing.
    void handOnPicture(EndTransition& next);

    // The picture the first step takes in place of reading the window (RGB,
    // bottom row first, tight rows): a seek that lands past the frame it
    // would read hands that frame over.
    void givePicture(std::vector<std::uint8_t> rgb, int width, int height);

    // The picture as the effect has made it so far (RGB, bottom row first,
    // tight rows), from memory or read back from the GPU's copy.
    std::vector<std::uint8_t> capturedPixels() const;

    // Captured picture: RGB, bottom row first, rows tightly packed (3 * width);
    // empty where the GPU alone holds it.
    std::vector<std::uint8_t> capturedImage;
    // The fade's darkened rows, sent a strip at a time: no second copy of
    // the whole picture beside the captured one. Sized once.
    std::vector<std::uint8_t> fadedRows;
    static constexpr int kFadedRowsPerStrip = 32;
    int capturedWidth = 0;  // the window's size at the first call
    int capturedHeight = 0;
    TimePoint captureTime = 0;
    int endCalls = 0;
    std::vector<std::uint8_t> givenImage;  // givePicture's, until the first step
    int givenWidth = 0;
    int givenHeight = 0;
    int wipedColumns = 0;  // wipe from the left: columns already black
    int wipeEdge = 0;      // wipe from the right: rightmost column still shown
    int curtainRows = 0;   // curtain: top rows already black
    bool pictureSent = false;  // the drawer's texture holds the picture as it stands
    bool finished = false;     // the effect is over and its picture gone (or kept for the next)
    bool handsPictureOn = false;    // paired: the picture stays for the next ending
    bool picturePromised = false;   // paired: the ending before gives its picture
    std::unique_ptr<WindowPicture> picture;  // draws the shown picture over the window

private:
    // A wipe or curtain of the frame just drawn: copied and blackened on the GPU.
    bool copiesOnGpu() const;
    // Draws the picture from memory, sending all of it.
    void showImage(const std::uint8_t* rgb);
    // Draws the captured picture darkened by the fade's factor at t seconds.
    void showFaded(float t);
    // Blackens columns [first, last] (rows, GL's bottom = 0) of the picture,
    // in memory and in the texture.
    void blackenColumns(int first, int last);
    void blackenRows(int first, int last);
};

// The pure pixel work of the effects, without GL.
namespace transition {
// Columns blackened t seconds into a wipe from the left: min(trunc(t/s * w), w).
int wipeLeftColumns(float t, float seconds, int width);
// Rightmost column still shown in a wipe from the right: trunc((1 - t/s) * w), in 0 .. w-1.
int wipeRightEdge(float t, float seconds, int width);
// Top rows covered by the curtain: min(h, trunc(t/s * h)).
int curtainRows(float t, float seconds, int height);
// Fade factor 1 - t/s, not below 0.
float fadeFactor(float t, float seconds);
// Sets columns [first, last] of every row to black.
void blackenColumns(std::vector<std::uint8_t>& image, int width, int height, int first, int last);
// Sets rows [first, last] (GL rows, bottom = 0) to black.
void blackenRows(std::vector<std::uint8_t>& image, int width, int first, int last);
// dst[i] = trunc(src[i] * factor).
void fadeInto(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst, float factor);
void fadeInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t bytes, float factor);
}  // namespace transition
