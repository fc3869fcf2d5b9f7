// A picture of the window's own size drawn over the whole window, each of its
// pixels exactly onto the window pixel it was read from: how the endings show
// their captured, wiped or faded picture.
#pragma once

#include <cstdint>
#include <memory>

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

    // The program's stages.
    static const char* const kVertexStage;
    static const char* const kFragmentStage;

private:
    std::shared_ptr<Shader> shader_;  // one for every picture of the context
    GlVertexArray vao_;
    GlTexture texture_;
    int width_ = 0;   // the texture's size, once it has one
    int height_ = 0;
};
