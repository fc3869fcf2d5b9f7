// A swinging line figure that morphs through a sequence of figures.
#include "objects/Lines2Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "gpu/Draw.h"
#include "gpu/Shader.h"

// Packs each line as 18 floats, start vertex then end vertex, both in the same colour. std::copy
// returns the position after the last float written, so out walks forward without an index;
// nothing here checks the room left, which is up to the caller.
void writeLineVertices(std::span<const Line> lines, Vec3 colour, float* out) {
    for (const Line& l : lines) {
        for (const Vec2& p : {l.start, l.end}) {
            const float v[9] = {p.x, p.y, -1.5f, 0.0f, 0.0f, -1.0f, colour.x, colour.y, colour.z};
            out = std::copy(v, v + 9, out);
        }
    }
}

Lines2Lines::Lines2Lines(std::vector<LineGenerator*> generators, int morphKind, float holdRatio, Vec3 holdColour_,
                         Vec3 morphColour_, float totalTime)
    : holdColour(holdColour_), morphColour(morphColour_) {
    // Sized for the largest figure (the last one whenever figures only grow),
    // so no figure can write past the array.
    std::size_t mostLines = 0;
    for (const LineGenerator* g : generators) mostLines = std::max(mostLines, g->lines.size());
    // 18 is two vertices of 9 floats, so a largest figure of 10 lines gets 180 floats.
    vertices.assign(mostLines * 18, 0.0f);
    // Copied before the next statement moves the generator list into the sequence; afterwards the
    // parameter can no longer be relied on to hold it.
    const std::vector<Line> first = generators.empty() ? std::vector<Line>{} : generators.front()->lines;
    sequence = std::make_unique<MorphSequence>(std::move(generators), morphKind, holdRatio, totalTime);

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    writeLineVertices(first, holdColour, vertices.data());
    // 72 bytes per line: 2 vertices of 9 floats of 4 bytes. Only the current figure's part of the
    // array is uploaded and drawn, not its full size.
    byteSize = static_cast<int>(first.size()) * 72;
    vertexCount = static_cast<int>(first.size()) * 2;
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertices.data(), GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        // Each vertex spans 36 bytes, with position at offset 0, normal at 12 and colour at 24.
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(12 * a)));
        glEnableVertexAttribArray(a);
    }
}

void Lines2Lines::start() {
    startTime = now();
    sequence->startTime = now();
    if (!sequence->generators.empty()) sequence->currentLines = sequence->generators.front()->lines;
}

void Lines2Lines::update() {
    sequence->advance();
    // Read after advance(), which may have just switched between holding and morphing.
    const Vec3 colour = sequence->morphing ? morphColour : holdColour;
    const std::vector<Line>& lines = sequence->currentLines;
    // Lines beyond the array's room are dropped; an empty list gives a count of 0 and so nothing
    // to draw.
    const std::size_t count = std::min(lines.size(), vertices.size() / 18);
    writeLineVertices(std::span<const Line>(lines.data(), count), colour, vertices.data());
    byteSize = static_cast<int>(count) * 72;
    vertexCount = static_cast<int>(count) * 2;
}

Mat4 Lines2Lines::swungModel() const {
    Mat4 model = modelMatrix();
    if (spin) {
        const float s = elapsedSeconds(startTime);
        // The absolute value makes the swing go out and back on one side: a quarter turn at about
        // 0.52 s (sin = 0.5), a half turn at about 1.57 s, and back to zero at about 3.14 s.
        const float angle = std::fabs(std::sin(s)) * std::numbers::pi_v<float>;
        model = rotate(model, angle, Vec3(0.0f, 0.0f, 1.0f));
    }
    return model;
}

void Lines2Lines::draw() {
    shader->use();
    shader->setMat4("model", swungModel());
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    // Uploads what the last update() wrote. The buffer is respecified each time, so its size can
    // follow figures with different line counts.
    glBufferData(GL_ARRAY_BUFFER, byteSize, vertices.data(), GL_DYNAMIC_DRAW);
    draw::drawArrays(GL_LINES, 0, vertexCount);
}
