// A window-sized picture drawn pixel for pixel over the window.
#include "scenes/WindowPicture.h"

#include <algorithm>

#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "gpu/SharedShader.h"

// Two triangles over the whole window at depth 0 (z -1), from the vertex
// number alone: no vertex data.
const char* const WindowPicture::kVertexStage = R"(#version 410 core
void main()
{
    vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                    vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
    gl_Position = vec4(corners[gl_VertexID], -1.0, 1.0);
}
)";

// Each window pixel fetches its own texel: no filtering, no rounding of
// coordinates, so the bytes come out as they went in. A window grown past
// the picture keeps its own pixels there: a fetch outside the texture is
// undefined.
const char* const WindowPicture::kFragmentStage = R"(#version 410 core
uniform sampler2D picture;
out vec4 FragColor;
void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    if (any(greaterThanEqual(texel, textureSize(picture, 0)))) discard;
    FragColor = vec4(texelFetch(picture, texel, 0).rgb, 1.0);
}
)";

// The texture has only a name here. width_ and height_ stay 0 until bindSized() first meets a real
// size, which is why the methods that use the kept picture test for 0 first.
WindowPicture::WindowPicture()
    : shader_(sharedShader(kVertexStage, kFragmentStage)),
      vao_(makeVertexArray()),
      texture_(makeTexture()) {}

WindowPicture::~WindowPicture() = default;

// The saved unit and texture sit in one pair of fields, so calls must not nest: restore() has to
// run before the next bindSized(). The active unit is read before switching to unit 0, and the
// texture binding after it, because that binding belongs to the active unit.
void WindowPicture::bindSized(int width, int height) {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &savedUnit_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture_);
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    // A change of size discards the picture, and the new storage has undefined content until
    // something fills it. Passing width_ and height_ themselves keeps both storage and content.
    if (width != width_ || height != height_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // With a single level declared, the texture is complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        width_ = width;
        height_ = height;
    }
}

void WindowPicture::restore() {
    // Unit 0 must still be active here, or the old texture would land on another unit.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedTexture_));
    glActiveTexture(static_cast<GLenum>(savedUnit_));
}

// The texture bound to unit 0, drawn; program 0 current afterwards.
void WindowPicture::drawBound() {
    GLint boundVertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVertexArray);
    shader_->use();
    shader_->setInt("picture", 0);
    glBindVertexArray(vao_.get());
    draw::drawArrays(GL_TRIANGLES, 0, 6);
    glUseProgram(0);
    glBindVertexArray(static_cast<GLuint>(boundVertexArray));
}

void WindowPicture::draw(const std::uint8_t* rgb, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The kept picture is not touched on this path: its size and pixels stay those of the last
    // real upload or copy.
    if (draw::framesUnseen()) {
        // The state the upload and the draw would leave, without the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glUseProgram(0);
        return;
    }
    bindSized(width, height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // the picture's rows are tight
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    drawBound();
    restore();
}

void WindowPicture::reserve(int width, int height) {
    if (width <= 0 || height <= 0) return;
    bindSized(width, height);
    restore();
}

void WindowPicture::copyFromWindow(GLenum buffer, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Sizing comes first because copyPixels() binds the texture at its present size and never
    // enlarges it.
    reserve(width, height);
    copyPixels(buffer, width, height);
}

void WindowPicture::warm() {
    // A picture that already has a size keeps it, and only its lower-left pixel is overwritten.
    if (width_ <= 0 || height_ <= 0) reserve(1, 1);
    copyPixels(GL_BACK, 1, 1);
    drawKept();
}

void WindowPicture::copyPixels(GLenum buffer, int width, int height) {
    GLint readFramebuffer = 0;
    GLint readBuffer = GL_BACK;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // The read buffer is state of the bound framebuffer, so the window's framebuffer is bound
    // before its setting is asked for, and that setting is put back before the caller's
    // framebuffer returns.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(buffer);
    bindSized(width_, height_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    restore();
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
}

// `rgb` points at the first row sent, not at the picture's start. Nothing is clipped: y + rows
// must stay within height_, or GL rejects the whole update.
void WindowPicture::sendRows(const std::uint8_t* rgb, int y, int rows) {
    if (width_ <= 0 || rows <= 0) return;
    bindSized(width_, height_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width_, rows, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    restore();
}

void WindowPicture::blacken(int x, int y, int width, int height) {
    // The far edges are taken before x and y are clamped. With x = -2 and width = 5, x1 is 3 and x
    // becomes 0, leaving 3 columns; clamping first would blacken 5.
    const int x1 = std::min(x + width, width_);
    const int y1 = std::min(y + height, height_);
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= x1 || y >= y1) return;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x) * static_cast<std::size_t>(y1 - y) * 3;
    // Nothing but zeros is ever written here, so a buffer grown for a large rectangle also serves
    // smaller ones.
    if (black_.size() < bytes) black_.assign(bytes, 0);
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bindSized(width_, height_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x1 - x, y1 - y, GL_RGB, GL_UNSIGNED_BYTE, black_.data());
    restore();
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

void WindowPicture::drawKept() {
    if (width_ <= 0 || height_ <= 0) return;
    if (draw::framesUnseen()) {
        glUseProgram(0);
        return;
    }
    bindSized(width_, height_);
    drawBound();
    restore();
}

std::vector<std::uint8_t> WindowPicture::pixels() const {
    // The cast comes first so that the whole product is computed in std::size_t, not int.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    if (rgb.empty()) return rgb;
    GLint readFramebuffer = 0;
    GLint packAlignment = 4;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    const GlFramebuffer framebuffer = makeFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.get(), 0);
    // This sets the temporary framebuffer's read buffer; the window's own setting is unaffected.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // The vector has no room for row padding: a 5 x 2 picture has 30 bytes, but at alignment 4 the
    // second row would start at byte 16 and end past them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return rgb;
}
