// A window-sized picture drawn pixel for pixel over the window.
#include "scenes/WindowPicture.h"

#include "gpu/Draw.h"
#include "gpu/Shader.h"
#include "gpu/SharedShader.h"

// Two triangles over the whole window at depth 0 (z -1), from the vertex
// number alone: no vertex data.
const char* const WindowPicture::kVertexStage = R"(#version 410 core
void main()
{
    vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                    vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
    gl_Position = vec4(corners[gl_VertexID], -1.0, 1.0);
}
)";

// Each window pixel fetches its own texel: no filtering, no rounding of
// coordinates, so the bytes come out as they went in. A window grown past
// the picture keeps its own pixels there: a fetch outside the texture is
// undefined.
const char* const WindowPicture::kFragmentStage = R"(#version 410 core
uniform sampler2D picture;
out vec4 FragColor;
void main()
{
    ivec2 texel = ivec2(gl_FragCoord.xy);
    if (any(greaterThanEqual(texel, textureSize(picture, 0)))) discard;
    FragColor = vec4(texelFetch(picture, texel, 0).rgb, 1.0);
}
)";

WindowPicture::WindowPicture()
    : shader_(sharedShader(kVertexStage, kFragmentStage)),
      vao_(makeVertexArray()),
      texture_(makeTexture()) {}

WindowPicture::~WindowPicture() = default;

void WindowPicture::draw(const std::uint8_t* rgb, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (draw::framesUnseen()) {
        // The state the upload and the draw would leave, without the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glUseProgram(0);
        return;
    }
    GLint activeUnit = GL_TEXTURE0;
    GLint boundTexture = 0;
    GLint boundVertexArray = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVertexArray);

    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // the picture's rows are tight
    if (width != width_ || height != height_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        width_ = width;
        height_ = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    }
    shader_->use();
    shader_->setInt("picture", 0);
    glBindVertexArray(vao_.get());
    draw::drawArrays(GL_TRIANGLES, 0, 6);

    glUseProgram(0);
    glBindVertexArray(static_cast<GLuint>(boundVertexArray));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glActiveTexture(static_cast<GLenum>(activeUnit));
}
