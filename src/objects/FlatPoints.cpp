// Single-pixel points of one colour in normalised device coordinates.
#include "objects/FlatPoints.h"

#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "gpu/SharedShader.h"

// Positions are taken as they are (no matrices), the way fixed-function
// points with identity matrices land; z 0 puts them at depth 0.5.
const char* const FlatPoints::kVertexStage = R"(#version 410 core
layout(location = 0) in vec2 aPos;
void main()
{
    gl_Position = vec4(aPos, 0.0, 1.0);
    gl_PointSize = 1.0;
}
)";

const char* const FlatPoints::kFragmentStage = R"(#version 410 core
uniform vec3 colour;
out vec4 FragColor;
void main()
{
    FragColor = vec4(colour, 1.0);
}
)";

FlatPoints::FlatPoints()
    : shader_(sharedShader(kVertexStage, kFragmentStage)), vbo_(makeBuffer()), vao_(makeVertexArray()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glEnableVertexAttribArray(0);
}

FlatPoints::~FlatPoints() = default;

void FlatPoints::draw(const std::vector<Vec2>& positions, Vec3 colour) {
    shader_->use();
    shader_->setVec3("colour", colour);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(Vec2)), positions.data(),
                 GL_STREAM_DRAW);
    draw::drawArrays(GL_POINTS, 0, static_cast<int>(positions.size()));
}
