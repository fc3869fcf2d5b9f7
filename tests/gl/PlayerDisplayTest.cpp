// The --player's line over a frame in a real context: it lights its corner
// box and nothing else, fades out on the test's clock, leaves GL's state as
// it found it, and never reaches a read of the presented frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlContext.h"
#include "desktop/Presented.h"
#include "gpu/TextOverlay.h"
#include "host/Host.h"
#include "show/PlayerDisplay.h"
#include "show/PlayerLine.h"

namespace {
// Wide enough for the whole line in the glyph file's 24-pixel font.
constexpr int kW = 520, kH = 64;
const std::string kLine = playerLine(3, "Cellular", 5.0, 62.4, 139.0, true);

std::uint8_t patternByte(int x, int y, int c) {
    const int v[3] = {(x * 5 + y * 3) & 127, (x ^ (y * 7)) & 127, (x + y * 13) & 127};
    return static_cast<std::uint8_t>(64 + v[c]);  // mid-tones: light letters and a dark outline both show
}

// A frame that is not one colour, drawn into the back buffer.
std::vector<std::uint8_t> drawPatternFrame() {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) rgb[(static_cast<std::size_t>(y) * kW + x) * 3 + c] = patternByte(x, y, c);
    glUseProgram(0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glWindowPos2d(0, 0);
    glDrawPixels(kW, kH, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return rgb;
}

struct Box {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Box lineBox() {
    const OverlayImage image = overlayImage(glyphSet(), kLine);
    return {kPlayerLineMargin, kPlayerLineMargin, kPlayerLineMargin + image.width, kPlayerLineMargin + image.height};
}

struct Changes {
    int inside = 0;
    int outside = 0;
    int light = 0;  // changed pixels inside that are light, and dark
    int dark = 0;
};

Changes changes(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, const Box& box) {
    Changes found;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
            if (std::equal(&before[i], &before[i] + 3, &after[i])) continue;
            if (!box.holds(x, y)) {
                ++found.outside;
                continue;
            }
            ++found.inside;
            const int least = std::min({after[i], after[i + 1], after[i + 2]});
            const int most = std::max({after[i], after[i + 1], after[i + 2]});
            found.light += least >= 200 ? 1 : 0;
            found.dark += most <= 40 ? 1 : 0;
        }
    }
    return found;
}

// The line drawn over a fresh pattern frame at `seconds` after it first showed.
std::vector<std::uint8_t> lineAt(PlayerDisplay& display, double seconds) {
    drawPatternFrame();
    display.draw(kLine, 1000.0 + seconds, kW, kH);
    return readPixelsRgb(kW, kH);
}
}  // namespace

TEST(PlayerDisplay, TheLineLightsItsCornerBoxOnlyAndFadesOutOnTheClock) {
    useGlWindow(kW, kH);
    const Box box = lineBox();
    ASSERT_GT(box.x1 - box.x0, 200) << "PlayerDisplayTest: the line laid out no glyphs";
    ASSERT_LE(box.x1, kW) << "PlayerDisplayTest: the window is too narrow for the line";
    const std::vector<std::uint8_t> frame = drawPatternFrame();
    ASSERT_EQ(readPixelsRgb(kW, kH), frame);

    PlayerDisplay display;
    EXPECT_FALSE(display.active());
    display.show();
    EXPECT_TRUE(display.active());
    const std::vector<std::uint8_t> shown = lineAt(display, 0.0);  // its time starts here
    const Changes full = changes(frame, shown, box);
    EXPECT_EQ(full.outside, 0) << "PlayerDisplayTest: pixels outside the line's box changed";
    EXPECT_GT(full.light, 100) << "PlayerDisplayTest: too few light letter pixels";
    EXPECT_GT(full.dark, 100) << "PlayerDisplayTest: too few dark outline pixels";

    // Fully there until 1.2 s, half faded at 1.35 s, gone from 1.5 s on; the
    // draw that finds it gone ends its frames.
    EXPECT_EQ(lineAt(display, 1.2), shown) << "PlayerDisplayTest: the line faded before 1.2 s";
    const std::vector<std::uint8_t> fading = lineAt(display, 1.35);
    const Changes half = changes(frame, fading, box);
    EXPECT_EQ(half.outside, 0);
    EXPECT_GT(half.inside, 0) << "PlayerDisplayTest: the line was gone at 1.35 s";
    int offHalfway = 0;  // channels not halfway between the frame and the full line
    for (std::size_t i = 0; i < frame.size(); ++i) {
        offHalfway += std::abs(2 * fading[i] - (frame[i] + shown[i])) > 4 ? 1 : 0;
    }
    EXPECT_EQ(offHalfway, 0) << "PlayerDisplayTest: the line was not half faded at 1.35 s";
    EXPECT_TRUE(display.active());
    EXPECT_EQ(lineAt(display, 1.5), frame) << "PlayerDisplayTest: the line still drew at 1.5 s";
    EXPECT_FALSE(display.active()) << "PlayerDisplayTest: the line still wants frames once gone";
    EXPECT_EQ(lineAt(display, 1.6), frame);

    // Shown again, it is full again from its next draw on.
    display.show();
    EXPECT_EQ(lineAt(display, 50.0), shown);
    EXPECT_EQ(lineAt(display, 51.2), shown);
}

// A frame that depends on much of GL's state: a program, blending, a depth
// test, a texture on the overlay's unit, a viewport and scissor short of the
// window, a colour mask.
namespace {
const char* const kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(corner * 1.6 - 0.8, 0.25, 1.0);
}
)";
const char* const kFragment = R"(#version 330 core
uniform sampler2D picture;
out vec4 colour;
void main() {
    colour = vec4(texelFetch(picture, ivec2(gl_FragCoord.xy) % 4, 0).rgb, 0.6);
}
)";

GLuint buildProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] : {std::pair{GL_VERTEX_SHADER, kVertex}, std::pair{GL_FRAGMENT_SHADER, kFragment}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// What the frame depends on, as GL reports it.
std::vector<GLint> stateNow() {
    std::vector<GLint> state;
    for (const GLenum name : {GL_CURRENT_PROGRAM, GL_VERTEX_ARRAY_BINDING, GL_ACTIVE_TEXTURE, GL_BLEND_SRC_RGB,
                              GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB,
                              GL_BLEND_EQUATION_ALPHA, GL_UNPACK_ALIGNMENT, GL_DRAW_FRAMEBUFFER_BINDING}) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        state.push_back(value);
    }
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE, GL_STENCIL_TEST}) {
        state.push_back(glIsEnabled(capability));
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    state.insert(state.end(), viewport, viewport + 4);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    state.insert(state.end(), mask, mask + 4);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE7);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    state.push_back(texture);
    glActiveTexture(static_cast<GLenum>(active));
    return state;
}

struct StatefulFrame {
    GLuint program = buildProgram();
    GLuint vertexArray = 0;
    GLuint texture = 0;

    StatefulFrame() {
        glGenVertexArrays(1, &vertexArray);
        glGenTextures(1, &texture);
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<std::uint8_t> texels(4 * 4 * 3);
        for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>(i * 37);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glActiveTexture(GL_TEXTURE2);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "picture"), 7);
        glBindVertexArray(vertexArray);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
        glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_MAX);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kW - 40, kH);
        glViewport(0, 0, kW / 2, kH / 2);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    }
    ~StatefulFrame() {
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glViewport(0, 0, kW, kH);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(0);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteTextures(1, &texture);
        glDeleteProgram(program);
    }

    // Draws with whatever state is current.
    std::vector<std::uint8_t> draw() const {
        glClearColor(0.3f, 0.5f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        return readPixelsRgb(kW, kH);
    }
};
}  // namespace

TEST(PlayerDisplay, TheNextFrameIsDrawnAsIfTheLineHadNotBeen) {
    useGlWindow(kW, kH);
    // Black where the frame's scissor keeps its clear out.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const StatefulFrame frame;
    const std::vector<std::uint8_t> without = frame.draw();
    const std::vector<GLint> state = stateNow();
    PlayerDisplay display;
    display.show();
    display.draw(kLine, 0.0, kW, kH);
    EXPECT_NE(readPixelsRgb(kW, kH), without) << "PlayerDisplayTest: the line drew nothing";
    EXPECT_EQ(stateNow(), state) << "PlayerDisplayTest: the line left GL's state changed";
    EXPECT_EQ(frame.draw(), without) << "PlayerDisplayTest: the frame after the line differs";
}

namespace {
PlayerDisplay* presented = nullptr;
std::vector<std::uint8_t> underTheLine;  // the back buffer as the overlay found it

void drawLine() {
    underTheLine = readPixelsRgb(kW, kH);
    presented->draw(kLine, 0.0, kW, kH);
}
}  // namespace

// Where the driver reads the front buffer directly, the desktop host still
// answers a read of it with the frame as it was before the line was drawn;
// and a frame shown again while paused is the kept frame, with the line.
TEST(PlayerDisplay, AReadOfThePresentedFrameGetsItWithoutTheLine) {
    useGlWindow(kW, kH);
    for (int i = 0; i < 5; ++i) glutMainLoopEvent();  // mapped, so the front buffer is on screen
    setFrontBufferReadable(true);
    PlayerDisplay display;
    presented = &display;
    display.show();
    const std::vector<std::uint8_t> clean = drawPatternFrame();
    hostPresent(false, drawLine);
    EXPECT_EQ(underTheLine, clean);
    std::vector<std::uint8_t> front(clean.size());
    hostReadPixels(HostBuffer::Front, kW, kH, front.data());
    EXPECT_EQ(front, clean) << "PlayerDisplayTest: the front buffer's read carried the line";

    glClearColor(0.9f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    underTheLine.clear();
    EXPECT_TRUE(hostPresentKept(drawLine));
    EXPECT_EQ(underTheLine, clean) << "PlayerDisplayTest: shown again, the line was not over the kept frame";
    hostReadPixels(HostBuffer::Front, kW, kH, front.data());
    EXPECT_EQ(front, clean);
    presented = nullptr;
    probeFrontBuffer();  // the driver's own answer again, for the tests after
}
