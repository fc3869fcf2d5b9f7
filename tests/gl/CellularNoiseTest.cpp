// The cellular backdrop square and its cell shader in a real context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/CellularNoise.h"

namespace {
constexpr int kW = 320;
constexpr int kH = 240;

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

Rgb pixelAt(const std::vector<std::uint8_t>& rgb, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// The cell shader looking at the square as the cellular scene places it,
// 1.707 in front of an eye at (0, 0, 5), with the points on given spots.
class CellShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        useGlWindow(kW, kH);
        shader = std::make_unique<Shader>("s_3_0.dat", "s_3_1.dat");
        shader->use();
        shader->setMat4("projection", perspective(kQuarterPi, static_cast<float>(kW) / kH, 0.1f, 100.0f));
        shader->setMat4("view", lookAt(Vec3(0, 0, 5), Vec3(0, 0, 2.5f), Vec3(0, 1, 0)));
        shader->setVec2("u_resolution", Vec2(kW, kH));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                xs[5 * row + column] = 0.1f + 0.2f * column;
                ys[5 * row + column] = 0.1f + 0.2f * row;
            }
        }
        square = std::make_unique<CellularNoise>();
        square->shader = shader.get();
        square->position = Vec3(0.0f, 0.0f, 4.993f - 1.7f);
    }

    std::vector<std::uint8_t> drawSquare() {
        shader->use();
        shader->setFloatArray("x_vertex", 25, xs.data());
        shader->setFloatArray("y_vertex", 25, ys.data());
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        square->draw();
        glFinish();
        return readPixelsRgb(kW, kH);
    }

    std::unique_ptr<Shader> shader;
    std::unique_ptr<CellularNoise> square;  // needs the context of SetUp
    std::array<float, 25> xs{};
    std::array<float, 25> ys{};
};
}  // namespace

TEST_F(CellShaderTest, SquareFillsTheViewWithOneQuad) {
    EXPECT_EQ(square->vertexCount, 4);
    const auto rgb = drawSquare();
    writePng("/tmp/fractal_cells_centres.png", kW, kH, rgb);
    int magenta = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const Rgb p = pixelAt(rgb, x, y);
            if (p.r == 255 && p.g == 0 && p.b == 255) ++magenta;
        }
    }
    EXPECT_EQ(magenta, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CellShaderTest, CellsAreBrightAtTheirPointsAndDarkAtTheSeams) {
    const auto rgb = drawSquare();
    // Point 12 (row 2, column 2) is the window's centre; the seam between
    // columns 2 and 3 runs at x = 0.6 of the width.
    const Rgb point = pixelAt(rgb, kW / 2, kH / 2);
    const Rgb inside = pixelAt(rgb, kW / 2 + 12, kH / 2);
    const Rgb seam = pixelAt(rgb, static_cast<int>(0.6f * kW), kH / 2);
    EXPECT_GT(point.sum(), inside.sum());
    EXPECT_GT(inside.sum(), seam.sum() + 30);
    // Dark enough everywhere for pale lines (grey 0.45 and up) to stand out.
    for (int y = 0; y < kH; y += 7) {
        for (int x = 0; x < kW; x += 7) {
            const Rgb p = pixelAt(rgb, x, y);
            EXPECT_LT(std::max({p.r, p.g, p.b}), 0.45 * 255) << x << "," << y;
        }
    }
}

TEST_F(CellShaderTest, PatternFollowsThePointsAndNothingElse) {
    const auto before = drawSquare();
    const auto again = drawSquare();
    EXPECT_EQ(before, again);  // the object keeps no per-frame state

    // Move point 12 to the cell's lower left corner: the window centre is
    // now far from any point and darker than before.
    xs[12] = 0.42f;
    ys[12] = 0.42f;
    const auto moved = drawSquare();
    writePng("/tmp/fractal_cells_moved.png", kW, kH, moved);
    EXPECT_LT(pixelAt(moved, kW / 2, kH / 2).sum(), pixelAt(before, kW / 2, kH / 2).sum() - 60);
    const int px = static_cast<int>(0.42f * kW);
    const int py = static_cast<int>(0.42f * kH);
    EXPECT_GT(pixelAt(moved, px, py).sum(), pixelAt(before, px, py).sum() + 60);
}

TEST_F(CellShaderTest, OnlyThePositionMovesTheSquare) {
    // Flat clip space: a square at the origin covers the whole window; moved
    // by 1 to the right, its left edge sits on the window's centre column.
    shader->use();
    shader->setMat4("projection", Mat4(1.0f));
    shader->setMat4("view", Mat4(1.0f));
    square->position = Vec3(1.0f, 0.0f, 0.0f);
    const auto rgb = drawSquare();
    const Rgb left = pixelAt(rgb, kW / 2 - 2, kH / 2);
    const Rgb right = pixelAt(rgb, kW / 2 + 2, kH / 2);
    EXPECT_TRUE(left.r == 255 && left.g == 0 && left.b == 255);
    EXPECT_FALSE(right.r == 255 && right.g == 0 && right.b == 255);
}
