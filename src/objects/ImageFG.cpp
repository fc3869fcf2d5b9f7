// A picture shown as floating points.
#include "objects/ImageFG.h"

#include "gpu/Gl.h"

#include <vector>

#include "gpu/Draw.h"
#include "gpu/GlCheck.h"
#include "gpu/Shader.h"
#include "host/Host.h"
#include "objects/ImagePointCloud.h"
#include "textures/JpegImage.h"

ImageFG::ImageFG(const std::string& path) {
    std::vector<float> vertexData;  // freed once uploaded: only the driver's copy is drawn
    {
        // The inner block frees the decoded picture before the upload starts. The cloud is scaled
        // by the window size at this moment, so a later resize does not rebuild it.
        const JpegImage image = loadJpegImage(path);
        vertexData = brightPixelCloud(image, hostWindowWidth(), hostWindowHeight());
    }
    vertexCount = static_cast<int>(vertexData.size() / 9);

    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    // A picture with no bright pixel gives an empty buffer and a vertexCount of 0, so draw then
    // asks for no points.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexData.size() * sizeof(float)),
                 vertexData.empty() ? nullptr : vertexData.data(), GL_STATIC_DRAW);
    // Nine floats make 36 bytes a point, with position, normal and colour at bytes 0, 12 and 24.
    constexpr GLsizei stride = 9 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(a) * 3 * sizeof(float)));
        glEnableVertexAttribArray(a);
    }
    GL_CHECK("ImageFG set-up");
}

void ImageFG::draw() {
    const Mat4 model = modelMatrix();
    shader->use();
    shader->setMat4("model", model);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBindVertexArray(vao.get());
    draw::drawArrays(GL_POINTS, 0, vertexCount);
    GL_CHECK("ImageFG draw");
}
