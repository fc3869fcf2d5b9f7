// The camera and light uniforms a lit scene sends to its shaders.
#include "scenes/SceneUniforms.h"

// Feeds camera and light values to lit programs: a full set at build time, sent without making the
// program current, then a smaller one per frame.
void sendCameraAndLight(const Shader& shader, const CameraState& camera, const LightColours& light) {
    shader.setMat4("projection", camera.projectionMatrix);
    shader.setMat4("view", camera.viewMatrix);
    shader.setVec3("light.position", camera.lightPos);
    shader.setVec3("viewPos", camera.cameraPos);
    shader.setVec3("light.ambient", light.ambient);
    shader.setVec3("light.diffuse", light.diffuse);
    shader.setVec3("light.specular", light.specular);
}

// Projection and light colours are not resent, so the build-time values stay in force.
void sendEyeLightView(const Shader& shader, Vec3 eye, Vec3 light, const Mat4& view) {
    shader.use();
    shader.setVec3("viewPos", eye);
    shader.setVec3("light.position", light);
    shader.setMat4("view", view);
}
