// The overlay's picture and its one draw.
#include "gpu/TextOverlay.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <memory>
#include <utility>

#include "base/LoadFailure.h"
#include "gpu/Draw.h"
#include "gpu/Shader.h"

namespace {
constexpr std::uint8_t kLetter[3] = {240, 240, 232};
constexpr std::uint8_t kOutline[3] = {0, 0, 0};
// A unit no scene binds anything on; its binding is put back anyway.
constexpr GLint kUnit = 7;

// No vertex attributes are read: the low bit of gl_VertexID picks the left or right side and the
// next bit the bottom or top, so vertex 2 is corner (0, 1), the upper left.
const char* const kVertex = R"(#version 330 core
uniform vec2 boxLow;   // the box's corners in normalised device coordinates
uniform vec2 boxHigh;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(mix(boxLow, boxHigh, corner), 0.0, 1.0);
}
)";

// Each window pixel takes the image's texel at the same place: no filtering.
const char* const kFragment = R"(#version 330 core
uniform sampler2D image;
uniform vec2 origin;  // the image's lower left pixel in the window
uniform float opacity;
out vec4 colour;
void main() {
    vec4 texel = texelFetch(image, ivec2(gl_FragCoord.xy - origin), 0);
    colour = vec4(texel.rgb, texel.a * opacity);
}
)";

// Fits only state of a single value, since GL writes as many integers as the state has; the
// viewport's four go straight into an array instead.
GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void setEnabled(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Everything the overlay's draw touches, taken before and put back after,
// so the next frame is drawn exactly as it would be without it.
class SavedState {
public:
    SavedState()
        : program_(integer(GL_CURRENT_PROGRAM)), vertexArray_(integer(GL_VERTEX_ARRAY_BINDING)),
          drawFramebuffer_(integer(GL_DRAW_FRAMEBUFFER_BINDING)), unpackBuffer_(integer(GL_PIXEL_UNPACK_BUFFER_BINDING)),
          unpackAlignment_(integer(GL_UNPACK_ALIGNMENT)), unpackRowLength_(integer(GL_UNPACK_ROW_LENGTH)),
          activeTexture_(integer(GL_ACTIVE_TEXTURE)), blend_(glIsEnabled(GL_BLEND)),
          depthTest_(glIsEnabled(GL_DEPTH_TEST)), cullFace_(glIsEnabled(GL_CULL_FACE)),
          scissorTest_(glIsEnabled(GL_SCISSOR_TEST)), stencilTest_(glIsEnabled(GL_STENCIL_TEST)),
          blendSrcRgb_(integer(GL_BLEND_SRC_RGB)), blendDstRgb_(integer(GL_BLEND_DST_RGB)),
          blendSrcAlpha_(integer(GL_BLEND_SRC_ALPHA)), blendDstAlpha_(integer(GL_BLEND_DST_ALPHA)),
          blendEquationRgb_(integer(GL_BLEND_EQUATION_RGB)), blendEquationAlpha_(integer(GL_BLEND_EQUATION_ALPHA)) {
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        // Texture and sampler bindings belong to the active unit. The caller's unit is already in
        // activeTexture_ by now, so switching is harmless, and both reads below must come after
        // it. The unit stays active until the caller or the destructor changes it.
        glActiveTexture(GL_TEXTURE0 + kUnit);
        texture_ = integer(GL_TEXTURE_BINDING_2D);
        sampler_ = integer(GL_SAMPLER_BINDING);
    }
    // A copy would put the same state back a second time, possibly over later changes.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    // Runs on each way out of the scope, early returns included. kUnit's own bindings go back
    // first, while that unit is active; only then is the caller's unit selected again.
    ~SavedState() {
        glActiveTexture(GL_TEXTURE0 + kUnit);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindSampler(kUnit, static_cast<GLuint>(sampler_));
        glActiveTexture(static_cast<GLenum>(activeTexture_));
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpackBuffer_));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength_);
        setEnabled(GL_BLEND, blend_);
        setEnabled(GL_DEPTH_TEST, depthTest_);
        setEnabled(GL_CULL_FACE, cullFace_);
        setEnabled(GL_SCISSOR_TEST, scissorTest_);
        setEnabled(GL_STENCIL_TEST, stencilTest_);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb_), static_cast<GLenum>(blendDstRgb_),
                            static_cast<GLenum>(blendSrcAlpha_), static_cast<GLenum>(blendDstAlpha_));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb_), static_cast<GLenum>(blendEquationAlpha_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
        glDepthMask(depthMask_);
    }

private:
    GLint program_, vertexArray_, drawFramebuffer_, unpackBuffer_, unpackAlignment_, unpackRowLength_;
    GLint activeTexture_;
    GLboolean blend_, depthTest_, cullFace_, scissorTest_, stencilTest_;
    GLint blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_, blendEquationRgb_, blendEquationAlpha_;
    GLint viewport_[4] = {};
    GLboolean colourMask_[4] = {};
    GLboolean depthMask_ = GL_TRUE;
    // These two are filled in the constructor's body, not its initialiser list, because kUnit has
    // to be active when they are read.
    GLint texture_ = 0;
    GLint sampler_ = 0;
};
}  // namespace

// Works in three passes: lay the glyphs out and find their common bounds, stamp their pixels into
// a one-byte mask, then colour each pixel from the mask. The mask is finished before any
// colouring, so a letter's outline never covers a neighbouring letter's pixels.
OverlayImage overlayImage(const GlyphSet& set, const std::string& text) {
    OverlayImage image;
    // Any byte value from 0 to 255 may index the glyphs below, so a smaller set is turned away
    // here.
    if (set.glyphs.size() < 256) return image;
    // Where each lit glyph box lies from the first raster position, as GL's
    // bitmap text puts it.
    struct Box {
        const Glyph* glyph;
        int x;
        int y;
    };
    std::vector<Box> boxes;
    int pen = 0;
    int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN;
    for (const char c : text) {
        // Plain char may be signed: byte 0xE9 would then be -23, and the cast makes it index 233.
        const Glyph& g = set.glyphs[static_cast<unsigned char>(c)];
        if (g.width > 0 && g.height > 0) {
            const Box box{&g, pen + g.left, g.bottom};
            boxes.push_back(box);
            left = std::min(left, box.x);
            bottom = std::min(bottom, box.y);
            right = std::max(right, box.x + g.width);
            top = std::max(top, box.y + g.height);
        }
        // A glyph without pixels adds no box but still moves the pen, which is how a blank keeps
        // its width.
        pen += g.advance;
    }
    // Without a box the bounds still hold INT_MAX and INT_MIN, and the subtractions below would
    // overflow.
    if (boxes.empty()) return image;
    // One pixel of outline all round.
    image.width = right - left + 2;
    // The bounds are half-open, so a lone glyph 5 wide and 7 high gives an image of 7 x 9, with
    // its own lower left pixel at (1, 1).
    image.height = top - bottom + 2;
    const auto w = static_cast<std::size_t>(image.width);
    // Where glyph boxes overlap, their pixels simply merge, as the stamping only ever writes 1.
    std::vector<std::uint8_t> lit(w * static_cast<std::size_t>(image.height), 0);
    for (const Box& box : boxes) {
        for (int row = 0; row < box.glyph->height; ++row) {
            for (int column = 0; column < box.glyph->width; ++column) {
                if (!set.lit(*box.glyph, column, row)) continue;
                const auto x = static_cast<std::size_t>(box.x - left + 1 + column);
                const auto y = static_cast<std::size_t>(box.y - bottom + 1 + row);
                lit[y * w + x] = 1;
            }
        }
    }
    image.rgba.assign(lit.size() * 4, 0);
    // The outline search asks for places such as x = -1, so the range is checked before the
    // conversion to an unsigned index.
    const auto litAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height &&
               lit[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] != 0;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* colour = nullptr;
            if (litAt(x, y)) {
                colour = kLetter;
            } else {
                // Looks at the eight neighbours, diagonals included; the centre is already known
                // to be unlit. The break leaves only the inner loop, so the outer one tests colour
                // as well.
                for (int dy = -1; dy <= 1 && colour == nullptr; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (litAt(x + dx, y + dy)) {
                            colour = kOutline;
                            break;
                        }
                    }
                }
            }
            // Pixels with no lit neighbour keep the zeros from assign and stay fully transparent.
            if (colour == nullptr) continue;
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4];
            p[0] = colour[0];
            p[1] = colour[1];
            p[2] = colour[2];
            p[3] = 255;
        }
    }
    return image;
}

// These are defaulted here because the header only declares Shader, and unique_ptr needs the whole
// type to destroy one.
TextOverlay::TextOverlay() = default;
TextOverlay::TextOverlay(TextOverlay&&) noexcept = default;
TextOverlay& TextOverlay::operator=(TextOverlay&&) noexcept = default;
TextOverlay::~TextOverlay() = default;

// A failure is remembered in broken_, so the program is not built again on every frame. Both
// callers hold a SavedState by the time they call this.
bool TextOverlay::ready() {
    if (shader_ || broken_) return !broken_;
    try {
        auto shader = std::make_unique<Shader>(kVertex, "", kFragment);
        shader->check();
        // Stored only once check() has passed, so a non-null shader_ means a usable program.
        shader_ = std::move(shader);
    } catch (const LoadFailure& failure) {
        // Only the line is lost: the show goes on without it.
        broken_ = true;
        std::cerr << failure.what() << "velmorante: the player's line is not drawn\n";
        return false;
    }
    vertexArray_ = makeVertexArray();
    texture_ = makeTexture();
    return true;
}

void TextOverlay::setImage(const OverlayImage& image) {
    // The size is kept even for an empty image: the old texels stay in the texture, but draw()
    // sees the zero size and returns.
    imageWidth_ = image.width;
    imageHeight_ = image.height;
    if (image.width <= 0 || image.height <= 0) return;
    const SavedState saved;
    if (!ready()) return;
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    // With a buffer bound here, GL would take the pixel pointer below as an offset into that
    // buffer.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // Rows are width x 4 bytes, so an alignment of 4 adds no padding; a row length of 0 means rows
    // as long as the image is wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void TextOverlay::draw(int x, int y, float opacity, int width, int height) {
    if (opacity <= 0.0f || imageWidth_ <= 0 || imageHeight_ <= 0) return;
    // Taken after the cheap tests, so a call that draws nothing makes no GL queries.
    const SavedState saved;
    if (!ready()) return;
    glActiveTexture(GL_TEXTURE0 + kUnit);
    // A bound sampler object would override the filters set on the texture itself.
    glBindSampler(kUnit, 0);
    glBindTexture(GL_TEXTURE_2D, texture_.get());

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Maps 0 to -1 and size to 1: pixel 160 of 640 gives 0.25 x 2 - 1 = -0.5. The casts come
    // before the division, which would otherwise drop the fraction.
    const auto ndc = [](int pixel, int size) {
        return static_cast<float>(pixel) / static_cast<float>(size) * 2.0f - 1.0f;
    };
    shader_->use();
    shader_->setVec2("boxLow", Vec2(ndc(x, width), ndc(y, height)));
    shader_->setVec2("boxHigh", Vec2(ndc(x + imageWidth_, width), ndc(y + imageHeight_, height)));
    shader_->setVec2("origin", Vec2(static_cast<float>(x), static_cast<float>(y)));
    shader_->setFloat("opacity", opacity);
    shader_->setInt("image", kUnit);
    // It feeds no attributes, but the core profile draws nothing without a vertex array bound.
    glBindVertexArray(vertexArray_.get());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Colour is mixed by the source's alpha: a letter's 240 over 100 at opacity 0.5 gives 170. The
    // factors for alpha, zero and one, leave the framebuffer's own alpha unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    draw::drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
