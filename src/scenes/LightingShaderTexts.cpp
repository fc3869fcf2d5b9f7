// The opening scene's lighting program.
#include "scenes/LightingShaderTexts.h"

// Lights surfaces per pixel in world space: the vertex stage hands on position, normal and texture
// coordinates, and the fragment stage sums the light from them. Normals go through the inverse
// transpose of the model matrix, so they stay perpendicular to the surface under uneven scaling.
const char* const kLightingVertexShader = R"(#version 410
#extension GL_ARB_separate_shader_objects : enable
layout (location = 0) in vec3 aPos;
layout (location = 1) in vec3 aNormal;
layout (location = 2) in vec2 aTexCoords;

out vec3 FragPos;
out vec3 Normal;
out vec2 TexCoords;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

void main()
{
    FragPos = vec3(model * vec4(aPos, 1.0));
    Normal = mat3(transpose(inverse(model))) * aNormal;
    TexCoords = aTexCoords;
    gl_Position = projection * view * vec4(FragPos, 1.0);
}
)";

// Interpolation shortens normals, so they are normalised again here. Both dot products are clamped
// at zero, so a face turned from the light keeps just its ambient term. A higher shininess narrows
// the highlight: at 71, a dot product of 0.99 already gives about 0.49.
const char* const kLightingFragmentShader = R"(#version 410
#extension GL_ARB_separate_shader_objects : enable
out vec4 FragColor;

struct Material {
    sampler2D diffuse;
    sampler2D specular;
    float shininess;
};

struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

in vec3 FragPos;
in vec3 Normal;
in vec2 TexCoords;

uniform vec3 viewPos;
uniform Material material;
uniform Light light;

void main()
{
    vec3 surface = texture(material.diffuse, TexCoords).rgb;
    vec3 shine = texture(material.specular, TexCoords).rgb;

    vec3 ambient = light.ambient * surface;

    vec3 norm = normalize(Normal);
    vec3 lightDir = normalize(light.position - FragPos);
    float diff = max(dot(norm, lightDir), 0.0);
    vec3 diffuse = light.diffuse * diff * surface;

    vec3 viewDir = normalize(viewPos - FragPos);
    vec3 reflectDir = reflect(-lightDir, norm);
    float spec = pow(max(dot(viewDir, reflectDir), 0.0), material.shininess);
    vec3 specular = light.specular * spec * shine;

    FragColor = vec4(ambient + diffuse + specular, 1.0);
}
)";
