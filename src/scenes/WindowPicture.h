// A picture of the window's own size drawn over the whole window, each of its
// pixels exactly onto the window pixel it was read from: how the endings show
// their captured, wiped or faded picture.
#pragma once

#include "gpu/Gl.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "gpu/GlNames.h"

class Shader;

class WindowPicture {
public:
    // Builds the program, or shares the context's. Needs a current GL context.
    WindowPicture();
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Draws `rgb` (width x height RGB bytes, tight rows, bottom row first) at
    // depth 0 under the depth test as it stands, from the window's lower-left
    // corner: a smaller window shows the picture's lower-left part, a larger
    // one keeps its own pixels beyond it. Leaves program 0 current; the
    // vertex array, texture unit and its 2-D texture are those of before.
    void draw(const std::uint8_t* rgb, int width, int height);

    // Gives the picture storage of that size now, at a moment nobody
    // watches: the driver's first touch of a window-sized texture's memory
    // costs far more than filling it.
    void reserve(int width, int height);
    // Makes the picture the lower-left width x height pixels of the current
    // window's `buffer`, copied on the GPU: nothing read back, nothing sent.
    void copyFromWindow(GLenum buffer, int width, int height);
    // Copies the back buffer's lower-left pixel into the picture (made one
    // pixel in size if it has none) and draws it: the driver's first copy
    // and first draw, for a moment nobody watches.
    void warm();
    // Sends `rows` whole rows of the picture from row `y` up (RGB, tight
    // rows) into the picture as it is sized now; leaves the unpack alignment
    // at 1, as draw() does.
    void sendRows(const std::uint8_t* rgb, int y, int rows);
    // Sets a rectangle of the picture, clipped to it, to black.
    void blacken(int x, int y, int width, int height);
    // Draws the picture as it stands, as draw() does.
    void drawKept();
    // The picture's bytes (RGB, tight rows, bottom row first), read back.
    std::vector<std::uint8_t> pixels() const;

    // The program's stages.
    static const char* const kVertexStage;
    static const char* const kFragmentStage;

private:
    // Binds the texture to unit 0 with the given size (storage made anew on
    // a change of size); restore() puts back what was bound before.
    void bindSized(int width, int height);
    void restore();
    void drawBound();
    // Copies the lower-left width x height pixels of the window's `buffer`
    // into the picture as it is sized now.
    void copyPixels(GLenum buffer, int width, int height);

    std::shared_ptr<Shader> shader_;  // one for every picture of the context
    GlVertexArray vao_;
    GlTexture texture_;
    int width_ = 0;   // the texture's size, once it has one
    int height_ = 0;
    std::vector<std::uint8_t> black_;  // blacken()'s bytes, grown as needed
    GLint savedUnit_ = 0;
    GLint savedTexture_ = 0;
};
