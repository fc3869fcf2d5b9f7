// The browser's drawing forms. WebGL draws lines one pixel wide only, so a
// wide line becomes two thin triangles covering what the desktop's wide
// line covers; the bitmap font comes from the glyph file; shader sources
// are rewritten for GLSL ES.
#include "gpu/Draw.h"

#include <emscripten/html5.h>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gpu/GlNames.h"
#include "gpu/QuadTriangles.h"
#include "gpu/Shader.h"
#include "web/Glyphs.h"

namespace draw {

namespace {
struct LineTriangles {
    GlVertexArray vertexArray;
    GlBuffer buffer;
    std::vector<float> vertices;
};
}  // namespace

// WebGL has no quads: the triangles of the vertex array's index buffer.
void drawQuads(int firstVertex, int vertexCount) { quads::draw(firstVertex, vertexCount); }

GlBuffer makeQuadIndexBuffer(int quadCount) { return quads::makeIndexBuffer(quadCount); }

const void* currentContext() { return reinterpret_cast<const void*>(static_cast<std::intptr_t>(emscripten_webgl_get_current_context())); }

void drawWideLines(const WideLines& lines) {
    if (lines.vertexCount < 2 || lines.vertices == nullptr) return;
    static LineTriangles scratch;
    if (!scratch.vertexArray) {
        scratch.vertexArray = makeVertexArray();
        scratch.buffer = makeBuffer();
    }
    // Where the program puts each end on screen, and back: the corners are
    // moved in window pixels and returned to the model's space, so the
    // program draws them with everything else it does to a vertex.
    const glm::mat4& toClip = lines.toClip;
    const glm::mat4 fromClip = glm::inverse(toClip);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float w = static_cast<float>(viewport[2]);
    const float h = static_cast<float>(viewport[3]);
    const int stride = lines.floatsPerVertex;
    const float half = lines.widthPixels * 0.5f;

    std::vector<float>& out = scratch.vertices;
    out.clear();
    auto vertexAt = [&](int i) { return lines.vertices + static_cast<std::ptrdiff_t>(i) * stride; };
    auto emit = [&](const float* source, const glm::vec4& clip, const glm::vec2& ndcOffset) {
        const glm::vec4 moved(clip.x + ndcOffset.x * clip.w, clip.y + ndcOffset.y * clip.w, clip.z, clip.w);
        const glm::vec4 model = fromClip * moved;
        out.push_back(model.x / model.w);
        out.push_back(model.y / model.w);
        out.push_back(model.z / model.w);
        out.insert(out.end(), source + 3, source + stride);
    };
    for (int i = 0; i + 1 < lines.vertexCount; i += 2) {
        const float* a = vertexAt(i);
        const float* b = vertexAt(i + 1);
        const glm::vec4 ca = toClip * glm::vec4(a[0], a[1], a[2], 1.0f);
        const glm::vec4 cb = toClip * glm::vec4(b[0], b[1], b[2], 1.0f);
        if (ca.w <= 0.0f || cb.w <= 0.0f) continue;  // behind the eye: clipped away anyway
        // GL widens a line across its minor axis: up and down for a line
        // that runs more across than up, left and right otherwise.
        const float dx = (cb.x / cb.w - ca.x / ca.w) * w;
        const float dy = (cb.y / cb.w - ca.y / ca.w) * h;
        const glm::vec2 offset = std::fabs(dx) >= std::fabs(dy) ? glm::vec2(0.0f, 2.0f * half / h)
                                                                : glm::vec2(2.0f * half / w, 0.0f);
        emit(a, ca, -offset);
        emit(b, cb, -offset);
        emit(b, cb, offset);
        emit(a, ca, -offset);
        emit(b, cb, offset);
        emit(a, ca, offset);
    }
    if (out.empty()) return;

    GLint boundArray = 0;
    GLint boundBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &boundBuffer);
    glBindVertexArray(scratch.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, scratch.buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(out.size() * sizeof(float)), out.data(), GL_STREAM_DRAW);
    const GLsizei strideBytes = static_cast<int>(stride * sizeof(float));
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, strideBytes,
                              reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
        glEnableVertexAttribArray(attribute);
    }
    drawArrays(GL_TRIANGLES, 0, static_cast<int>(out.size() / static_cast<std::size_t>(stride)));
    glBindVertexArray(static_cast<GLuint>(boundArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(boundBuffer));
}

int textCharWidth(unsigned char c) { return glyphSet().glyphs[c].advance; }

int textWidth(const std::string& text) {
    int width = 0;
    for (const char c : text) width += textCharWidth(static_cast<unsigned char>(c));
    return width;
}

void drawBitmapText(const std::string& text, Vec2 origin, Vec3 colour) { drawGlyphs(text, origin, colour); }

std::string shaderSource(const std::string& source, GLenum) { return glslEsSource(source); }

// WebGL always sizes points by gl_PointSize.
void setShaderPointSize(bool) {}

// WebGL 2 has no texture swizzle; the texels' own alpha of 0 tells the shader.
void fixTextureAlphaZero() {}

}  // namespace draw
