// The glyph file, the atlas texture and the glyph quads.
#include "platform/web/WebGlyphs.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "gpu/GlNames.h"

// Loads a bitmap font from text into one wide byte atlas and draws strings from it as textured
// quads aligned to whole pixels. The font is read on first use and kept; it then supplies both the
// texture that GlyphRenderer uploads and the metrics with which drawGlyphs places each quad. After
// a failed load the set still has 256 entries, so looking up a byte stays in range. Parsing needs
// no GL, but drawing needs a current context, in which the renderer is built once.
bool readGlyphSet(std::istream& in, GlyphSet& set, std::string& error) {
    set = GlyphSet{};
    set.glyphs.resize(256);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    // Two header lines, then each glyph's line and its rows.
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (lineNumber <= 2) {
            if (lineNumber == 1 && line.rfind("velmorante glyphs 1", 0) != 0) return fail("not a glyph file");
            continue;
        }
        std::istringstream words(line);
        std::string glyphWord, advanceWord, offsetWord, sizeWord;
        int code = 0;
        Glyph g;
        // The keywords are read along with the numbers, so a missing or shifted field fails
        // instead of being taken for its neighbour. A blank line between glyphs fails too.
        if (!(words >> glyphWord >> code >> advanceWord >> g.advance >> offsetWord >> g.left >> g.bottom >> sizeWord >>
              g.width >> g.height) ||
            glyphWord != "glyph" || advanceWord != "advance" || offsetWord != "offset" || sizeWord != "size") {
            return fail("expected 'glyph CODE advance A offset LEFT BOTTOM size W H'");
        }
        // The code must be checked before it indexes the 256 slots. A width or height of zero
        // passes, which suits a character that only advances.
        if (code < 0 || code > 255 || g.width < 0 || g.height < 0 || g.width > 64 || g.height > 64) {
            return fail("glyph out of range");
        }
        std::vector<std::string> glyphRows;
        for (int r = 0; r < g.height; ++r) {
            ++lineNumber;
            // Exact width and a two-character alphabet are enforced here, so the second pass can
            // index the rows without tests. A glyph of width 0 but some height needs that many
            // empty lines.
            if (!std::getline(in, line) || static_cast<int>(line.size()) != g.width ||
                line.find_first_not_of("#.") != std::string::npos) {
                return fail("expected a row of " + std::to_string(g.width) + " '#' or '.'");
            }
            glyphRows.push_back(line);
        }
        // Glyphs stand side by side: widths 10 and 7 give atlasX 0 and 10 and an atlas 17 wide.
        // The row stride is known only after the last glyph, so the rows are kept until then.
        g.atlasX = set.atlasWidth;
        set.atlasWidth += g.width;
        set.atlasHeight = std::max(set.atlasHeight, g.height);
        set.glyphs[static_cast<std::size_t>(code)] = g;
        rows.emplace_back(code, std::move(glyphRows));
    }
    // At least one texel each way, so the texture has an image even when no glyph has pixels.
    set.atlasWidth = std::max(set.atlasWidth, 1);
    set.atlasHeight = std::max(set.atlasHeight, 1);
    set.atlas.assign(static_cast<std::size_t>(set.atlasWidth) * static_cast<std::size_t>(set.atlasHeight), 0);
    for (const auto& [code, glyphRows] : rows) {
        const Glyph& g = set.glyphs[static_cast<std::size_t>(code)];
        for (int r = 0; r < g.height; ++r) {
            // With a height of 3, file row 0 goes to atlas row 2. Atlas row 0 is thus the glyph's
            // bottom row, as the quads' texel coordinates expect.
            const int atlasRow = g.height - 1 - r;  // file rows are top first
            for (int c = 0; c < g.width; ++c) {
                if (glyphRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
                set.atlas[static_cast<std::size_t>(atlasRow) * static_cast<std::size_t>(set.atlasWidth) +
                          static_cast<std::size_t>(g.atlasX + c)] = 255;
            }
        }
    }
    return true;
}

// The static is initialised once, and a failure is kept as well: the file is not tried again and
// its message appears once.
const GlyphSet& glyphSet() {
    static const GlyphSet set = [] {
        GlyphSet loaded;
        std::ifstream in(kGlyphFile);
        std::string error;
        if (!in) {
            std::cerr << "velmorante: cannot read the text font " << kGlyphFile << "; texts stay blank" << std::endl;
            loaded.glyphs.resize(256);
        } else if (!readGlyphSet(in, loaded, error)) {
            std::cerr << "velmorante: " << kGlyphFile << ": " << error << "; texts stay blank" << std::endl;
            // A failed parse may have filled part of the set, so all of it is dropped.
            loaded = GlyphSet{};
            loaded.glyphs.resize(256);
        }
        return loaded;
    }();
    return set;
}

namespace {
constexpr GLint kAtlasUnit = 7;  // a texture unit the scenes leave alone

const char* const kVertex = R"(#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
out vec2 atlasTexel;
void main() {
    atlasTexel = texel;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The atlas holds unsigned integers, hence usampler2D and texelFetch, which reads one texel
// without filtering. At a pixel centre atlasTexel is a value such as 3.5, and floor selects texel
// 3. Unlit texels are discarded, so the picture behind the letters remains.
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

// A failed compile is reported, but the shader is still returned for the caller to attach and
// delete.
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
        // Deletion only marks the shaders; they live on while attached to the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        colourLocation = glGetUniformLocation(program, "colour");
        // glUniform1i writes to the current program, so this must come first.
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "atlas"), kAtlasUnit);

        GLint activeUnit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        // The previously active unit is restored below, but the atlas stays bound to its own unit.
        // drawGlyphs relies on that, since it binds no texture itself.
        glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
        atlas = makeTexture();
        glBindTexture(GL_TEXTURE_2D, atlas.get());
        // The atlas rows are tight. Under the default alignment of 4, a 17-texel row would be read
        // as 20 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, set.atlasWidth, set.atlasHeight, 0, GL_RED_INTEGER,
                     GL_UNSIGNED_BYTE, set.atlas.data());
        // Integer textures cannot be filtered; with the default mipmapping filter this one would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(static_cast<GLenum>(activeUnit));

        vertexArray = makeVertexArray();
        buffer = makeBuffer();
        glBindVertexArray(vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
        // Each vertex is four floats, position then texel. The vertex array records the buffer
        // bound at this moment.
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
    // Fixed-function GL drops a raster position outside the view volume,
    // and with it the whole text.
    if (origin.x < -1.0f || origin.x > 1.0f || origin.y < -1.0f || origin.y > 1.0f) {
        // Both ways out leave program 0 current, so a caller needing its shader must select it
        // again.
        glUseProgram(0);
        return;
    }
    static GlyphRenderer renderer;
    const GlyphSet& set = glyphSet();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float w = static_cast<float>(viewport[2]);
    const float h = static_cast<float>(viewport[3]);
    // The raster position in window pixels, as fixed-function GL maps it;
    // each glyph's lower left is the position's whole pixel plus its offset.
    float rasterX = (origin.x + 1.0f) * 0.5f * w;
    const float rasterY = (origin.y + 1.0f) * 0.5f * h;
    // The inverse of the mapping above: x = 400 in a viewport 800 wide gives 0.
    auto ndcX = [&](float x) { return x / w * 2.0f - 1.0f; };
    auto ndcY = [&](float y) { return y / h * 2.0f - 1.0f; };
    // The vector is shared between calls, so clearing it keeps its capacity.
    std::vector<float>& v = renderer.vertices;
    v.clear();
    for (const char c : text) {
        // Through unsigned char, bytes above 127 index slots 128 to 255 instead of becoming
        // negative.
        const Glyph& g = set.glyphs[static_cast<unsigned char>(c)];
        if (g.width > 0 && g.height > 0) {
            // Only the raster position is rounded down: 100.7 with a left offset of 1 gives 101.
            // Corners on pixel boundaries make each texel cover exactly one pixel.
            const float x0 = std::floor(rasterX) + static_cast<float>(g.left);
            const float y0 = std::floor(rasterY) + static_cast<float>(g.bottom);
            const float x1 = x0 + static_cast<float>(g.width);
            const float y1 = y0 + static_cast<float>(g.height);
            const float u0 = static_cast<float>(g.atlasX);
            const float u1 = u0 + static_cast<float>(g.width);
            const float v1 = static_cast<float>(g.height);
            const float quad[6][4] = {{ndcX(x0), ndcY(y0), u0, 0.0f}, {ndcX(x1), ndcY(y0), u1, 0.0f},
                                      {ndcX(x1), ndcY(y1), u1, v1},   {ndcX(x0), ndcY(y0), u0, 0.0f},
                                      {ndcX(x1), ndcY(y1), u1, v1},   {ndcX(x0), ndcY(y1), u0, v1}};
            for (const auto& corner : quad) v.insert(v.end(), corner, corner + 4);
        }
        // Glyphs without pixels advance too, and rasterX keeps its fraction, so rounding errors do
        // not add up along the line.
        rasterX += static_cast<float>(g.advance);
    }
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
        // Four floats make a vertex, so each visible glyph adds 24 floats and is drawn as 6
        // vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 4));
    }
    glBindVertexArray(static_cast<GLuint>(boundArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
    glUseProgram(0);
}
