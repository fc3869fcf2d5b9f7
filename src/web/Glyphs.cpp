// The atlas texture and the glyph quads.
#include "web/Glyphs.h"

#include <GL/glew.h>

#include <iostream>
#include <vector>

#include "gpu/Draw.h"
#include "gpu/GlNames.h"

namespace {
constexpr GLint kAtlasUnit = 7;  // a texture unit the scenes leave alone

// The corners arrive already in normalised device coordinates, so no matrix is applied. The z of
// 0.0 becomes window depth 0.5 under GL's default depth range.
const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
out vec2 atlasTexel;
void main() {
    atlasTexel = texel;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The atlas holds whole numbers, hence usampler2D and texelFetch, which takes texel indices
// instead of 0 to 1 coordinates. At a pixel's centre the interpolated coordinate is half way into
// a texel, so 12.5 floors to texel 12. Zero texels are discarded, which leaves the picture behind
// the text as it was.
const char* const kFragment = R"(#version 300 es
precision highp float;
uniform highp usampler2D atlas;
uniform vec3 colour;
in vec2 atlasTexel;
out vec4 fragColour;
void main() {
    if (texelFetch(atlas, ivec2(floor(atlasTexel)), 0).r == 0u) discard;
    fragColour = vec4(colour, 1.0);
}
)";

// A failed compile is reported with the driver's log and the shader name is still returned, so the
// caller attaches it either way.
GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::cerr << "velmorante: the glyph shader did not compile: " << log << std::endl;
    }
    return shader;
}

// The GL objects that every text draw shares, built once and needing a current context by then.
// `vertices` keeps its capacity between draws, so text of a similar length does not allocate
// again.
struct GlyphRenderer {
    GLuint program = 0;
    GLint colourLocation = -1;
    GlVertexArray vertexArray;
    GlBuffer buffer;
    GlTexture atlas;
    std::vector<float> vertices;

    GlyphRenderer() {
        const GlyphSet& set = glyphSet();
        program = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // A shader deleted while attached is only marked: GL frees it once the program no longer
        // holds it.
        glDeleteShader(vs);
        glDeleteShader(fs);
        colourLocation = glGetUniformLocation(program, "colour");
        // glUniform1i writes to the current program, so the program must be in use before the
        // sampler is given its unit.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "atlas"), kAtlasUnit);

        // The caller's active unit is put back after the upload, but the atlas stays bound to its
        // own unit. drawGlyphs never binds it again, so nothing else may bind a 2D texture there.
        GLint activeUnit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
        atlas = makeTexture();
        glBindTexture(GL_TEXTURE_2D, atlas.get());
        // The atlas rows are packed with no padding. With GL's default alignment of 4, a row 10
        // bytes wide would be read as 12 and the glyphs would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, set.atlasWidth, set.atlasHeight, 0, GL_RED_INTEGER,
                     GL_UNSIGNED_BYTE, set.atlas.data());
        // Integer textures cannot be filtered, and the default minifying filter expects mipmaps;
        // without nearest filters the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(static_cast<GLenum>(activeUnit));

        vertexArray = makeVertexArray();
        buffer = makeBuffer();
        glBindVertexArray(vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
        // Each vertex is four floats, position then texel. The pointer call records the buffer
        // bound at that moment, so the buffer has to be bound first.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(1);
        glBindVertexArray(0);
    }
};
}  // namespace

void drawGlyphs(const std::string& text, Vec2 origin, Vec3 colour) {
    static GlyphRenderer renderer;
    const GlyphSet& set = glyphSet();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float w = static_cast<float>(viewport[2]);
    const float h = static_cast<float>(viewport[3]);
    // Window pixels to device coordinates: in a viewport 800 wide, x = 200 gives 200 / 800 * 2 - 1
    // = -0.5.
    auto ndcX = [&](float x) { return x / w * 2.0f - 1.0f; };
    auto ndcY = [&](float y) { return y / h * 2.0f - 1.0f; };
    std::vector<float>& v = renderer.vertices;
    v.clear();
    for (const PlacedGlyph& p : placeGlyphs(set, text, origin, viewport[2], viewport[3])) {
        const Glyph& g = *p.glyph;
        const float x0 = static_cast<float>(p.x);
        const float y0 = static_cast<float>(p.y);
        // The quad is as many pixels wide and high as the glyph has texels, so the glyph is drawn
        // unscaled.
        const float x1 = x0 + static_cast<float>(g.width);
        const float y1 = y0 + static_cast<float>(g.height);
        const float u0 = static_cast<float>(g.atlasX);
        const float u1 = u0 + static_cast<float>(g.width);
        // Glyphs sit side by side from the atlas's row 0, so only u needs an offset. Row 0 lands
        // on the quad's lower edge, y0.
        const float v1 = static_cast<float>(g.height);
        const float quad[6][4] = {{ndcX(x0), ndcY(y0), u0, 0.0f}, {ndcX(x1), ndcY(y0), u1, 0.0f},
                                  {ndcX(x1), ndcY(y1), u1, v1},   {ndcX(x0), ndcY(y0), u0, 0.0f},
                                  {ndcX(x1), ndcY(y1), u1, v1},   {ndcX(x0), ndcY(y1), u0, v1}};
        for (const auto& corner : quad) v.insert(v.end(), corner, corner + 4);
    }
    // The caller's vertex array and array buffer are noted here and bound again at the end,
    // whether or not anything is drawn.
    GLint boundArray = 0;
    GLint boundBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    if (!v.empty()) {
        glUseProgram(renderer.program);
        glUniform3f(renderer.colourLocation, colour.r, colour.g, colour.b);
        glBindVertexArray(renderer.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, renderer.buffer.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
        // Four floats make a vertex, so one glyph's 24 floats draw as 6 vertices, two triangles.
        draw::drawArrays(GL_TRIANGLES, 0, static_cast<int>(v.size() / 4));
    }
    glBindVertexArray(static_cast<GLuint>(boundArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
    glUseProgram(0);
}
