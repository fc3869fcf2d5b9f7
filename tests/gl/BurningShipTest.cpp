// The fractal backdrop in a real context: its texture's orientation and how
// much of the view it covers from the fractal scene's eye.
#include <gtest/gtest.h>

#include <cmath>

#include "GlContext.h"
#include "gpu/Shader.h"
#include "objects/BurningShip.h"
#include "textures/TextureGeneratorBurningShip.h"

namespace {
constexpr int kSize = 400;
constexpr int kTex = BurningShip::kTextureSize;

// Plain texture colour, so screen pixels can be compared with texels.
const char* kVertex = R"(#version 410
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aTexCoords;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
out vec2 uv;
void main() { uv = aTexCoords; gl_Position = projection * view * model * vec4(aPos, 1.0); }
)";
const char* kFragment = R"(#version 410
struct Material { sampler2D diffuse; sampler2D specular; };
uniform Material material;
in vec2 uv;
out vec4 FragColor;
void main() { FragColor = vec4(texture(material.diffuse, uv).rgb, 1.0); }
)";

// One ship and one readback of its texture serve the whole suite. Both are held by pointer because
// the ship creates GL objects and so has to wait until SetUpTestSuite has a context.
class BurningShipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useGlWindow(kSize, kSize);
        // Half-width 0.04 around (1.755, 0.03): cx runs from 1.715 to 1.795 and cy from -0.01 to
        // 0.07, the ranges the row test recomputes.
        ship = new BurningShip(0.04f, Vec2(1.755f, 0.03f));
        texels = new std::vector<std::uint8_t>(static_cast<std::size_t>(kTex) * kTex * 3);
        glBindTexture(GL_TEXTURE_2D, ship->texture.get());
        // Without padding between rows, texelRed can index by plain multiplication whatever the
        // texture's width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels->data());
    }
    static void TearDownTestSuite() {
        delete ship;
        delete texels;
    }
    void SetUp() override { useGlWindow(kSize, kSize); }

    // Row 0 is the first row in texture memory, at t = 0. Row 1, column 2 reads byte (720 + 2) * 3
    // = 2166.
    static int texelRed(int row, int column) { return (*texels)[(static_cast<std::size_t>(row) * kTex + column) * 3]; }

    static BurningShip* ship;
    static std::vector<std::uint8_t>* texels;
};
BurningShip* BurningShipTest::ship = nullptr;
std::vector<std::uint8_t>* BurningShipTest::texels = nullptr;
}  // namespace

TEST_F(BurningShipTest, QuadAndTextureAsBuilt) {
    EXPECT_EQ(ship->vertexCount, 4);
    // Four vertices of 32 bytes each.
    EXPECT_EQ(ship->byteSize, 128);
    EXPECT_EQ(ship->position, Vec3(0.0f));
    GLint w = 0;
    GLint h = 0;
    glBindTexture(GL_TEXTURE_2D, ship->texture.get());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    // A literal rather than kTex, so that a changed constant shows up here.
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 720);
}

TEST_F(BurningShipTest, BottomTextureRowHoldsTheSmallestCy) {
    // Row 0 views cy = -0.5 * 0.08 + 0.03 = -0.01, row 719 cy just under 0.07.
    int bottomMatches = 0;
    int topMatches = 0;
    int rowsDiffer = 0;
    // Every ninth of 720 columns gives 80 samples, the count both match totals must reach.
    for (int i = 0; i < kTex; i += 9) {
        const float cx = (static_cast<float>(i) / kTex - 0.5f) * 0.08f + 1.755f;
        // The expected red byte for texture row k in this column. A point that survives all 81
        // iterations has a = 1 and gives about 165. The matches are exact, so the float arithmetic
        // and the final truncation have to agree with the generator's.
        const auto red = [cx](int k) {
            const float cy = (static_cast<float>(k) / kTex - 0.5f) * 0.08f + 0.03f;
            const float a = static_cast<float>(TextureGeneratorBurningShip::survivedIterations(cx, cy, 81)) / 81.0f;
            return static_cast<int>(a * 0.64705884f * 255.0f);
        };
        bottomMatches += texelRed(0, i) == red(0) ? 1 : 0;
        topMatches += texelRed(kTex - 1, i) == red(kTex - 1) ? 1 : 0;
        rowsDiffer += red(0) != red(kTex - 1) ? 1 : 0;
    }
    EXPECT_EQ(bottomMatches, 80);
    EXPECT_EQ(topMatches, 80);
    EXPECT_GT(rowsDiffer, 20);  // a flipped texture would not match
}

TEST_F(BurningShipTest, FromTheSceneEyeItCoversAbout97PercentOfTheHeightUpright) {
    Shader shader(kVertex, "", kFragment);
    shader.use();
    shader.setMat4("projection", perspective(kQuarterPi, 1.0f, 0.1f, 100.0f));
    shader.setMat4("view", lookAt(Vec3(0, 0, 5), Vec3(0, 0, 2.5f), Vec3(0, 1, 0)));
    Shader* const builtShader = ship->shader;
    const Vec3 builtPosition = ship->position;
    // The replacement shader is local to this test, so the ship must not keep its address after
    // the draw.
    ship->shader = &shader;
    ship->position = Vec3(0.0f, 0.0f, 3.0f);
    // Magenta marks uncovered pixels: the ship's red stays near 165 at most, far from 255.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ship->draw();
    // The suite's ship is shared: its other tests, in any order, see it as built.
    ship->shader = builtShader;
    ship->position = builtPosition;
    glFinish();
    const auto rgb = readPixelsRgb(kSize, kSize);
    // The clear colour is context state and would carry over into later tests.
    glClearColor(0, 0, 0, 1);
    writePng("/tmp/fractal_ship_plain.png", kSize, kSize, rgb);

    const auto isClear = [&](int x, int y) {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kSize + x) * 3];
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    // If nothing is drawn both stay -1, the height comes out as 1 and the check against the
    // expected height fails.
    int first = -1;
    int last = -1;
    for (int y = 0; y < kSize; ++y) {
        if (isClear(kSize / 2, y)) continue;
        if (first < 0) first = y;
        last = y;
    }
    // Half-height 1 against 2.5 tan(pi/8) = 1.0355 visible: 96.6 % of the rows.
    const double expected = kSize / (2.5 * std::tan(std::acos(-1.0) / 8.0));
    // 400 / 1.0355 is about 386.3, so 385 to 388 rows pass.
    EXPECT_NEAR(last - first + 1, expected, 2.0);
    EXPECT_NEAR((first + last) / 2.0, (kSize - 1) / 2.0, 1.0);

    // Screen rows follow texture rows upwards: compare the centre column with
    // the texture's centre column, straight and flipped.
    double straight = 0.0;
    double flipped = 0.0;
    int n = 0;
    // Three rows at either end are left out, where the quad's edge may blend or round.
    for (int y = first + 3; y <= last - 3; ++y) {
        // Maps the middle of a screen row to a texture row. With first = 7 and last = 392, y = 199
        // gives 192.5 / 386 * 720 = 359. The fraction stays below 1, so k and its mirror kTex - 1
        // - k are both valid rows.
        const int k = static_cast<int>((y - first + 0.5) / (last - first + 1) * kTex);
        const int screen = rgb[(static_cast<std::size_t>(y) * kSize + kSize / 2) * 3];
        straight += std::abs(screen - texelRed(k, kTex / 2));
        flipped += std::abs(screen - texelRed(kTex - 1 - k, kTex / 2));
        ++n;
    }
    // About 1.9 texture rows fall on each screen row, so equality cannot be expected; the upright
    // reading only has to differ less than half as much as the flipped one.
    EXPECT_LT(straight / n, 0.5 * flipped / n);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
