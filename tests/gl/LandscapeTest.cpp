// A landscape patch in a real context: its buffer, layout and texture.
#include <gtest/gtest.h>

#include <algorithm>

#include "GlContext.h"
#include "ShowScenesTest.h"
#include "base/FrameView.h"
#include "gpu/Shader.h"
#include "objects/Landscape.h"

TEST(Landscape, BuffersAndTextureOfANoisePatch) {
    useGlWindow(64, 64);
    const Landscape patch(50.0f, 61.1f, 50);
    EXPECT_EQ(patch.vertexCount, 10000);
    EXPECT_EQ(patch.byteSize, 320000);
    EXPECT_EQ(patch.position, Vec3(0.0f));
    EXPECT_EQ(patch.startTime, 0);

    glBindVertexArray(patch.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, patch.vbo.get());
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, 320000);
    const GLint components[3] = {3, 3, 2};
    for (GLuint a = 0; a < 3; ++a) {
        GLint stride = 0, count = 0, enabled = 0;
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_SIZE, &count);
        glGetVertexAttribiv(a, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(stride, 32);
        EXPECT_EQ(count, components[a]);
        EXPECT_EQ(enabled, 1);
    }

    // The texture is the height image itself: grey, so a texel's brightness
    // matches the height pointAt reads from the same image pixel.
    glBindTexture(GL_TEXTURE_2D, patch.texture.get());
    std::vector<std::uint8_t> texels(256 * 256 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    const std::uint8_t* corner = &texels[(255 * 256 + 0) * 3];  // image row 255, column 0
    EXPECT_EQ(corner[0], corner[1]);
    EXPECT_EQ(patch.pointAt(0.0f, 0.0f).y,
              static_cast<float>(static_cast<int>(0.587 * corner[1] + 0.299 * corner[0] + 0.114 * corner[2])) / 255.0f *
                  61.1f);
    // One level: the linear minifying filter never samples another.
    GLint minFilter = 0, secondLevelWidth = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &secondLevelWidth);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(secondLevelWidth, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Leaving out the tiles out of view or beyond the fade opens no hole in the
// terrain: views along the greetings flight, compared with all quads drawn in
// one call. (The software rasteriser places a triangle's edges a little
// differently depending on what else its draw holds, so the two pictures can
// differ along silhouettes and where surfaces meet at nearly equal depth;
// what must not happen is sky showing through inside the terrain.)
TEST(Landscape, CulledDrawLeavesNoHoles) {
    constexpr int kW = 256, kH = 180;
    useGlWindow(kW, kH);
    Shader shader("s_0_0.dat", "s_0_1.dat");
    Landscape patch(50.0f, 61.1f, 150);
    patch.position = Vec3(0.0f, 0.0f, 100.0f);
    patch.shader = &shader;
    FrameView frame;
    patch.frameView = &frame;
    // The program holds the frame's view, as the scene keeps it.
    auto look = [&](Vec3 eye, Vec3 towards) {
        frame.view = lookAt(eye, eye + towards, Vec3(0.0f, 1.0f, 0.0f));
        frame.eye = eye;
        shader.use();
        shader.setMat4("view", frame.view);
        shader.setVec3("viewPos", frame.eye);
        shader.setFloat("fadeDistance", frame.fadeDistance);
    };
    frame.projection = perspective(0.7853982f, static_cast<float>(kW) / kH, 0.1f, 100.0f);
    shader.use();
    shader.setMat4("projection", frame.projection);
    shader.setVec3("light.position", Vec3(0.0f, 61.1f, -50.0f));
    shader.setVec3("light.ambient", Vec3(0.6f));
    shader.setVec3("light.diffuse", Vec3(0.7f));
    shader.setVec3("light.specular", Vec3(1.0f));
    glEnable(GL_DEPTH_TEST);

    // Five units above the ground under the eye (or the patch's edge row),
    // looking level towards -z, as the flight does.
    // The first is the scene's start view; there the far edge of the
    // view cuts the patch, and a draw cut off a batch boundary moves pixels.
    const float heights[] = {21.1f, 0.0f, 0.0f, 0.0f, 0.0f};
    const float places[] = {130.3f, 130.3f, 118.0f, 104.0f, 91.0f};
    for (int i = 0; i < 5; ++i) {
        const float z = places[i];
        SCOPED_TRACE(z);
        const float row = std::max(0.0f, (25.0f - (z - 100.0f)) / (50.0f / 150.0f));
        const float ground = patch.pointAt((25.0f - 6.0f) / (50.0f / 150.0f), row).y + 5.0f;
        const Vec3 eye(-6.0f, heights[i] > 0.0f ? heights[i] : ground, z);
        look(eye, Vec3(0.0f, 0.0f, -1.0f));

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        patch.draw();
        const auto culled = readPixelsRgb(kW, kH);
        EXPECT_LT(patch.lastDrawnVertices(), patch.vertexCount) << "tiles out of view are left out";
        EXPECT_GT(patch.lastDrawnVertices(), 0);

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(patch.vao.get());
        glDrawArrays(GL_QUADS, 0, patch.vertexCount);
        const auto whole = readPixelsRgb(kW, kH);
        auto sky = [&](const std::vector<std::uint8_t>& rgb, int x, int y) {
            const std::size_t j = (static_cast<std::size_t>(y) * kW + x) * 3;
            return rgb[j] + rgb[j + 1] + rgb[j + 2] == 0;
        };
        int terrain = 0, edges = 0, holes = 0;
        for (int y = 1; y < kH - 1; ++y) {
            for (int x = 1; x < kW - 1; ++x) {
                terrain += sky(whole, x, y) ? 0 : 1;
                if (sky(culled, x, y) == sky(whole, x, y)) continue;
                // Sky in one picture where the other has terrain all around it.
                const auto& other = sky(culled, x, y) ? whole : culled;
                const auto& inSky = sky(culled, x, y) ? culled : whole;
                const bool enclosed = !sky(inSky, x - 1, y) && !sky(inSky, x + 1, y) && !sky(inSky, x, y - 1) &&
                                      !sky(inSky, x, y + 1) && !sky(other, x, y);
                (enclosed ? holes : edges) += 1;
            }
        }
        EXPECT_GT(terrain, kW * kH / 4);
        EXPECT_EQ(holes, 0) << "sky shows through the terrain";
        EXPECT_LT(edges, kW * kH / 1000) << "the silhouette moved";
    }

    // Beyond the fade distance from the eye: not drawn at all, nor partly.
    frame.fadeDistance = 50.0f;
    look(Vec3(-6.0f, 30.0f, 180.0f), Vec3(0.0f, 0.0f, -1.0f));
    patch.draw();
    EXPECT_EQ(patch.lastDrawnVertices(), 0);
    look(Vec3(-6.0f, 30.0f, 150.0f), Vec3(0.0f, 0.0f, -1.0f));
    patch.draw();
    EXPECT_GT(patch.lastDrawnVertices(), 0);
    EXPECT_LT(patch.lastDrawnVertices(), patch.vertexCount / 2);
    frame.fadeDistance = 0.0f;

    // Past the patch, looking away from it: not drawn at all.
    look(Vec3(-6.0f, 30.0f, 70.0f), Vec3(0.0f, 0.0f, -1.0f));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    patch.draw();
    EXPECT_EQ(patch.lastDrawnVertices(), 0);
}

// The frame's view decides what is left out, not what the program happens to
// hold; without one every quad is drawn.
TEST(Landscape, CullsByItsFrameView) {
    useGlWindow(64, 64);
    Shader shader("s_0_0.dat", "s_0_1.dat");
    Landscape patch(50.0f, 61.1f, 50);
    patch.shader = &shader;
    const Mat4 projection = perspective(0.7853982f, 1.0f, 0.1f, 100.0f);
    const Vec3 eye(0.0f, 30.0f, 40.0f);
    const Mat4 towards = lookAt(eye, Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Mat4 away = lookAt(eye, Vec3(0.0f, 30.0f, 80.0f), Vec3(0.0f, 1.0f, 0.0f));
    shader.use();
    shader.setMat4("projection", projection);
    shader.setMat4("view", away);
    shader.setVec3("viewPos", eye);

    patch.draw();
    EXPECT_EQ(patch.lastDrawnVertices(), patch.vertexCount) << "no frame view: everything";

    FrameView frame{projection, towards, eye, 0.0f};
    patch.frameView = &frame;
    patch.draw();
    EXPECT_GT(patch.lastDrawnVertices(), 0) << "the program looks away, the frame at the patch";

    frame.view = away;
    shader.setMat4("view", towards);
    patch.draw();
    EXPECT_EQ(patch.lastDrawnVertices(), 0) << "the program looks at the patch, the frame away";

    // The fade distance counts from the frame's eye in model space: the
    // patch moved out of reach leaves nothing to draw.
    frame.view = towards;
    frame.fadeDistance = 40.0f;
    patch.position = Vec3(0.0f, 0.0f, -60.0f);
    patch.draw();
    EXPECT_EQ(patch.lastDrawnVertices(), 0);
    patch.position = Vec3(0.0f);
    patch.draw();
    EXPECT_GT(patch.lastDrawnVertices(), 0);
}

// The undersides are culled only seen from above: from beyond the rim, or
// from below the ground, the patch's underside is what the picture shows,
// and after the draw face culling is off again for whoever draws next.
TEST(Landscape, UndersidesShowWhereTheyCanBeSeen) {
    constexpr int kW = 96, kH = 64;
    useGlWindow(kW, kH);
    Shader shader("s_0_0.dat", "s_0_1.dat");
    // Level ground at grey 200.
    const int side = LandscapeTerrain::kImageSize;
    const float ground = 200.0f / 255.0f * 61.1f;
    Landscape patch(LandscapeTerrain(50.0f, 61.1f, 50, std::vector<std::uint8_t>(side * side * 4, 200)),
                    [](float, float) { return 0.0f; });
    patch.shader = &shader;
    FrameView frame{perspective(0.7853982f, static_cast<float>(kW) / kH, 0.1f, 100.0f), Mat4(1.0f), Vec3(0.0f), 0.0f};
    patch.frameView = &frame;
    shader.use();
    shader.setMat4("projection", frame.projection);
    shader.setFloat("fadeDistance", 0.0f);
    shader.setVec3("light.position", Vec3(0.0f, 61.1f, -50.0f));
    shader.setVec3("light.ambient", Vec3(0.6f));
    shader.setVec3("light.diffuse", Vec3(0.7f));
    glEnable(GL_DEPTH_TEST);

    struct Case {
        const char* what;
        Vec3 eye;
        bool upperFacesOnly;
        bool terrainAbove;  // the upper half of the picture shows terrain (its underside)
    };
    const Case cases[] = {
        {"over the patch, above the ground", Vec3(0.0f, ground + 5.0f, 10.0f), true, false},
        {"beyond the rim, below its height", Vec3(0.0f, ground - 3.0f, 30.0f), false, true},
        {"over the patch, below the ground", Vec3(0.0f, ground - 3.0f, 10.0f), false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frame.eye = k.eye;
        frame.view = lookAt(k.eye, k.eye + Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 1.0f, 0.0f));
        shader.use();
        shader.setMat4("view", frame.view);
        shader.setVec3("viewPos", frame.eye);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        patch.draw();
        EXPECT_EQ(patch.lastDrawnUpperFacesOnly(), k.upperFacesOnly);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

        const auto rgb = readPixelsRgb(kW, kH);
        int lit = 0;  // rows are bottom-up: the upper half is the second
        for (std::size_t j = rgb.size() / 2; j < rgb.size(); ++j) lit += rgb[j] > 0 ? 1 : 0;
        EXPECT_EQ(lit > static_cast<int>(rgb.size() / 4), k.terrainAbove) << lit << " lit channels above the middle";
    }
}
